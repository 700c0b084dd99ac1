/*
 * Checks how a bed, a diggable bed and a pot take seeds, turn them into plants and restore both
 * from a save. Seeds come either from a bag, whose `OnDragged` and `OnExitPlace` the tests call by
 * hand, or straight from `SetPlantSeed`; `Poured` then makes the plant, which is there after the
 * next frame. The stored seed name and the current plant are the soil state followed throughout.
 * Pours, draining holes and falling seeds run on time, so their tests wait a set number of seconds
 * between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log_capture.h"
#include "platform/particles/particle_system.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/nature/zov_advance_soil.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_plant_growable.h"
#include "props/nature/zov_seed.h"
#include "props/nature/zov_soil.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;
using platform::LogLevel;

namespace {

class SoilTest : public GardenSceneTest {
protected:
    // `place` goes into `m_canPlantOn`, the value that decides what `Accepts` answers for a bed or
    // a pot.
    static std::string Bag(const std::string& name, const std::string& seed, const std::string& place) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovSeed",
            "m_content": {"ref": "Parts/Content"}, "m_seedType": ")" + seed + R"(", "m_canPlantOn": ")" + place +
               R"("}], "children": [{"name": "Parts", "children": [{"name": "Content"}]}]})";
    }
    // `more` is joined on directly behind the pot, so it must begin with a comma unless it is
    // empty.
    void LoadBeds(const std::string& more = "") { LoadGarden(Bed() + ", " + DigBed() + ", " + PotOnTable() + more); }
};

TEST_F(SoilTest, EachPlantablePlaceTakesItsOwnSoils) {
    LoadBeds(", " + Bag("AnyBag", "Tree", "Any") + ", " + Bag("GroundBag", "Tree", "GroundOnly") + ", " +
             Bag("PotBag", "Tree", "PotOnly") + ", " + Bag("NoneBag", "Tree", "None"));
    ZovSoil* bed = On<ZovSoil>("Bed");
    ZovSoil* pot = On<ZovSoil>("Pot");
    EXPECT_TRUE(bed->IsGround());
    EXPECT_FALSE(pot->IsGround()) << "it lies inside the table";
    // Expected answers for one bag: `bed` for a soil on the ground, `pot` for one that is not.
    struct Case {
        const char* bag;
        bool bed, pot;
    };
    for (const Case& c : {Case{"AnyBag", true, true}, Case{"GroundBag", true, false}, Case{"PotBag", false, true},
                          Case{"NoneBag", false, false}}) {
        ZovSeed* seed = On<ZovSeed>(c.bag);
        EXPECT_EQ(seed->Accepts(*bed), c.bed) << c.bag;
        EXPECT_EQ(seed->Accepts(*pot), c.pot) << c.bag;
    }
}

TEST_F(SoilTest, ABagPoursIntoTheFirstSoilItEntersAndMovesOnWhenItLeaves) {
    LoadBeds(", " + Bag("Bag", "Tree", "Any"));
    ZovSeed* bag = On<ZovSeed>("Bag");
    ZovSoil* bed = On<ZovSoil>("Bed");
    ZovSoil* pot = On<ZovSoil>("Pot");
    // Both soils are entered before any time passes. The first stays the current one and the
    // second waits; the queue holds the current soil too, hence two entries.
    bag->OnDragged(bed, {});
    bag->OnDragged(pot, {});
    EXPECT_EQ(bag->CurrentSoil(), bed);
    EXPECT_EQ(bag->SoilQueue().size(), 2u);
    // 0.2 s is too short to finish a pour. After the bed is left the pot moves up, and the next
    // 0.5 s is enough to seed it without entering it again.
    Seconds(0.2f);
    EXPECT_TRUE(bed->m_currentPlantSeed.empty()) << "still tilting";
    bag->OnExitPlace(bed, {});
    EXPECT_EQ(bag->CurrentSoil(), pot);
    Seconds(0.5f);
    EXPECT_TRUE(bed->m_currentPlantSeed.empty()) << "left before its pour was done";
    EXPECT_EQ(pot->m_currentPlantSeed, "Tree");
    EXPECT_TRUE(pot->m_seedSign->activeSelf());

    // A finished pour stays; leaving the last soil lets the content settle, and the end of the
    // drag drops the tilt.
    bag->OnExitPlace(pot, {});
    EXPECT_FALSE(bag->CurrentSoil());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(bag->m_content->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(bag->PourCtr(), 1.0f) << "kept for a bag that enters again";
    bag->OnEndDrag();
    EXPECT_FLOAT_EQ(bag->PourCtr(), 0.0f);
}

TEST_F(SoilTest, ADiggableSoilTakesSeedsOnlyWhenDugAndEmpty) {
    LoadBeds(", " + Bag("Bag", "Tree", "Any"));
    auto* dig = On<ZovAdvanceSoil>("DigBed");
    ZovSeed* bag = On<ZovSeed>("Bag");
    EXPECT_FALSE(dig->CanBePlanted());
    // A bag over an undug soil gets no current soil, so no pour can begin.
    bag->OnDragged(dig, {});
    EXPECT_FALSE(bag->CurrentSoil());

    // Digging to 1.0 leaves the hole unfinished. At 0.2 per second it is down to 0.5 after 2.5 s,
    // and the further 2.6 s outlasts the 2.5 s still needed, so the counter must stop at 0 instead
    // of going below it.
    dig->DugProgress(1.0f);
    Seconds(2.5f);
    EXPECT_NEAR(dig->DugCtr(), 0.5f, 0.01f) << "an unfinished hole fills in at 0.2 per second";
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(dig->DugCtr(), 0.0f);
    // Progress adds up while the soil is held as being dug: 1.0 alone does not finish the hole,
    // but 1.0 + 0.31 does.
    dig->DugProgress(1.0f);
    dig->SetDug(true);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(dig->DugCtr(), 1.0f) << "no draining while being dug";
    dig->DugProgress(0.31f);
    EXPECT_TRUE(dig->Dug());
    EXPECT_FALSE(dig->IsDugProgress());
    EXPECT_TRUE(dig->CanBePlanted());

    dig->SetPlantSeed("Tree");
    dig->Poured();
    Step(1);
    ASSERT_TRUE(dig->CurrentTree());
    EXPECT_FALSE(dig->CanBePlanted()) << "a dug soil with a plant refuses seeds too";
}

TEST_F(SoilTest, WateringMakesOnePlantFromASeedAndNothingFromAnEmptySoil) {
    LoadBeds();
    ZovSoil* bed = On<ZovSoil>("Bed");
    ZovSoil* pot = On<ZovSoil>("Pot");
    // This pot has no seed, so its watering must leave nothing behind, not even after the frames
    // that follow.
    pot->Poured();
    bed->SetPlantSeed("Tree");
    EXPECT_TRUE(bed->m_seedSign->activeSelf());
    // Two pours fall before the frame that makes the plant and one after it. Neither a request
    // still waiting nor a plant already there may lead to a second one.
    bed->Poured();
    bed->Poured();
    Step(1);
    bed->Poured();
    Step(1);
    EXPECT_FALSE(pot->CurrentTree());
    ASSERT_TRUE(bed->CurrentTree());
    EXPECT_FALSE(bed->m_seedSign->activeSelf());
    EXPECT_EQ(Find("Content")->Find("Bed/SoilDropArea")->children().size(), 1u) << "one plant only";

    pot->SetPlantSeed("Tree");
    // Needs no watering. The plant skips its growing state, and its fruit are there within two
    // frames.
    pot->CreateInstantPlant();
    Step(2);
    ASSERT_TRUE(pot->CurrentTree());
    EXPECT_EQ(pot->CurrentTree()->State(), GrowState::none);
    EXPECT_EQ(pot->CurrentTree()->Items().size(), 2u) << "fully grown at once";
}

TEST_F(SoilTest, ASeedWithoutItsPlantTemplateIsKeptAndToldAboutOnce) {
    LoadBeds();
    ZovSoil* bed = On<ZovSoil>("Bed");
    bed->SetPlantSeed("Nowhere");
    // The log may already hold errors from loading, so later counts are taken against this one.
    const int before = log.Count(LogLevel::Error);
    bed->Poured();
    // Two frames and still a single error: the failed plant is not tried again each frame. Only
    // the explicit call below adds another.
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), before + 1) << "the creator names the missing template";
    EXPECT_FALSE(bed->CurrentTree());
    EXPECT_EQ(bed->m_currentPlantSeed, "Nowhere");
    EXPECT_TRUE(bed->m_seedSign->activeSelf());
    bed->CreateInstantPlant();
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), before + 2);
    EXPECT_FALSE(bed->CurrentTree());

    // From a save too: the seed comes back and waits for its plant.
    JsonDataSerializer json;
    // The record names a seed but no tree, which is how a soil with a failed or unwatered seed is
    // saved. Reading it must not invent a plant.
    bed->ComponentJsonRead(R"({"m_currentTree":"","m_currentPlantSeed":"Nowhere","m_isDefault":0})", &json);
    EXPECT_EQ(bed->m_currentPlantSeed, "Nowhere");
    EXPECT_FALSE(bed->CurrentTree());
}

TEST_F(SoilTest, TheDefaultTreeIsCopiedAtTheFirstVisitAndOnlyTrashedAfterALoad) {
    const std::string tree = garden_testing::Plant("Default", R"(, "m_tree": {"ref": "Parts/Tree"})", "");
    LoadGarden(Bed("Bed", -3, R"(, "m_defaultTree": {"ref": "SoilDropArea/Default"})", tree));
    ZovSoil* bed = On<ZovSoil>("Bed");
    ZovObject* authored = Obj("Default");
    JsonDataSerializer json;
    // Before the first frame the soil has not taken over its default tree, so the record shows no
    // current tree and still carries the default flag.
    EXPECT_EQ(bed->ComponentSave(&json, nullptr, false), R"({"m_currentTree":"","m_currentPlantSeed":"","m_isDefault":1})");
    Step(3);
    EXPECT_TRUE(InTrash(authored));
    ASSERT_TRUE(bed->CurrentTree());
    // The plant in use is a copy, and the one placed in the scene went to the trash. Code holding
    // the authored object would be left with the trashed one.
    EXPECT_NE(bed->CurrentTree()->Owner(), authored);
    EXPECT_EQ(bed->CurrentTree()->Items().size(), 2u) << "its fruit at once";
    EXPECT_EQ(bed->ComponentSave(&json, nullptr, true),
              R"({"m_currentTree":")" + bed->CurrentTree()->Owner()->node()->name() +
                  R"(","m_currentPlantSeed":"","m_isDefault":0})");

    // After a load that no longer has the default: it is only trashed, and the saved plant found.
    const std::string saved = garden_testing::Plant("Saved", R"(, "m_tree": {"ref": "Parts/Tree"})", "");
    // This scene holds the default tree and the saved plant side by side, so the read has to tell
    // them apart by the name in the record.
    LoadGarden(Bed("Bed", -3, R"(, "m_defaultTree": {"ref": "SoilDropArea/Default"})", tree + ", " + saved));
    bed = On<ZovSoil>("Bed");
    bed->ComponentJsonRead(R"({"m_currentTree":"Saved","m_currentPlantSeed":"Tree","m_isDefault":0})", &json);
    EXPECT_TRUE(InTrash(Obj("Default")));
    EXPECT_EQ(bed->CurrentTree(), On<ZovPlant>("Saved"));
    // Three frames give the copy made on a first visit its chance to appear; after a load with the
    // flag at 0 it must not. The drop area then holds the saved plant alone.
    Step(3);
    EXPECT_EQ(bed->CurrentTree(), On<ZovPlant>("Saved")) << "no copy comes later";
    EXPECT_EQ(Find("Content")->Find("Bed/SoilDropArea")->children().size(), 1u);
}

TEST_F(SoilTest, DiggableSoilRecordsWrapTheSoilsOwnAndAnUnreadableOneKeepsTheDefaults) {
    LoadBeds();
    auto* dig = On<ZovAdvanceSoil>("DigBed");
    JsonDataSerializer json;
    // The soil's own record travels as a string inside the outer one, which is why its quotes are
    // escaped. It is read in two stages, and saving must give back the very same text.
    dig->ComponentJsonRead(R"({"m_baseSoil":"{\"m_currentTree\":\"\",\"m_currentPlantSeed\":\"Tree\",\"m_isDefault\":0}","m_isDug":1})", &json);
    EXPECT_TRUE(dig->Dug());
    EXPECT_EQ(dig->m_currentPlantSeed, "Tree");
    EXPECT_EQ(dig->ComponentSave(&json, nullptr, false),
              R"({"m_baseSoil":"{\"m_currentTree\":\"\",\"m_currentPlantSeed\":\"Tree\",\"m_isDefault\":0}","m_isDug":1})");
    const int warnings = log.Count(LogLevel::Warning);
    // An unreadable record costs one warning and leaves the seed empty.
    On<ZovSoil>("Bed")->ComponentJsonRead("not a record", &json);
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(On<ZovSoil>("Bed")->m_currentPlantSeed.empty());
}

TEST_F(SoilTest, WhenTheLastFruitIsPickedTheDiggableSoilIsEmptyAndUndug) {
    LoadBeds();
    auto* dig = On<ZovAdvanceSoil>("DigBed");
    dig->DugProgress(1.3f);
    dig->SetPlantSeed("Flower");
    dig->Poured();
    Seconds(1.4f);
    ZovPlant* flower = dig->CurrentTree();
    ASSERT_TRUE(flower);
    // Each pick removes the front item from the list, so taking `front()` twice picks both.
    for (int i = 0; i < 2; ++i) flower->Items().front()->OnStartDrag();
    Step(2);
    EXPECT_FALSE(dig->CurrentTree());
    EXPECT_TRUE(dig->m_currentPlantSeed.empty());
    EXPECT_FALSE(dig->Dug());
    // The counter is back at 0 straight away, while the tween on the owner is still playing. Logic
    // that asks whether the soil is dug does not wait for the animation.
    EXPECT_FLOAT_EQ(dig->DugCtr(), 0.0f);
    EXPECT_TRUE(dig->Owner()->Tweener().IsTweenPlaying(ZovAdvanceSoil::kUndugTween));
}

TEST_F(SoilTest, AreasLeftStayInTheSeedFallUntilItStops) {
    // The fall is kept very short: three seeds at time 0 that live 0.1 s, in a system that runs
    // 0.1 s without looping. It calls back when it stops, so the test can wait for the clean-up
    // that follows.
    LoadBeds(R"(, {"name": "Bag", "components": [{"type": "ZovObject"}, {"type": "ZovSeed",
        "m_content": {"ref": "Parts/Content"}, "m_seedParticle": {"ref": "Parts/Fall", "component": "ParticleSystem"},
        "m_seedType": "Tree"}], "children": [{"name": "Parts", "children": [{"name": "Content"},
        {"name": "Fall", "components": [{"type": "ParticleSystem", "main": {"duration": 0.1, "loop": false,
            "startLifetime": [0.1, 0.1], "playOnAwake": false, "stopAction": "Callback"},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}},
         {"type": "ZovParticleStopper"}]}]}]})");
    ZovSeed* bag = On<ZovSeed>("Bag");
    ZovSoil* bed = On<ZovSoil>("Bed");
    ZovSoil* pot = On<ZovSoil>("Pot");
    auto& trigger = bag->m_seedParticle->trigger();
    bag->OnDragged(bed, {});
    bag->OnDragged(pot, {});
    EXPECT_EQ(trigger.colliderCount(), 2);
    // The bed is only marked as obsolete. Removing its area from the particle trigger now would
    // let seeds already in the air miss it.
    bag->OnExitPlace(bed, {});
    EXPECT_EQ(trigger.colliderCount(), 2) << "seeds already falling still land";
    EXPECT_EQ(bag->Triggers().Obsolete().size(), 1u);
    bag->OnDragged(bed, {});
    EXPECT_TRUE(bag->Triggers().Obsolete().empty()) << "entered again: kept, not added twice";
    EXPECT_EQ(trigger.colliderCount(), 2);
    bag->OnExitPlace(bed, {});
    // Long enough to seed the pot, the soil left after the bed was exited. The 0.5 s after it lets
    // the fall end, which is when the obsolete area is dropped.
    Seconds(0.7f);
    EXPECT_EQ(pot->m_currentPlantSeed, "Tree");
    Seconds(0.5f);
    EXPECT_TRUE(bag->Triggers().Obsolete().empty()) << "cleared when the fall stopped";
    EXPECT_EQ(trigger.colliderCount(), 1);
    // Checks which area survived: the pot's, as the bag is still over it, and not the bed's.
    EXPECT_EQ(trigger.GetCollider(0), pot->m_dropArea->BoxCollider());
}

}  // namespace
