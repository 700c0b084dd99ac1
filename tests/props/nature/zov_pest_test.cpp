/*
 * Checks the pests that come to plants in dug soils, and the spade that digs those soils. A tree
 * grown in such a soil has a spawner that brings one pest at a time, and the pest goes when it is
 * sprayed or when the last fruit is picked. GrownTree makes the tree and UntilPest steps frames
 * until its pest comes; the tools are then driven by calling their drag callbacks with trigger
 * data made by hand. A garden has to be loaded first. Spawn delays and arrival angles vary, so
 * they are checked as ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/nature/zov_advance_soil.h"
#include "props/nature/zov_gardening_tool.h"
#include "props/nature/zov_pest.h"
#include "props/nature/zov_pest_flying.h"
#include "props/nature/zov_pest_spawner.h"
#include "props/nature/zov_pest_spray.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_plant_growable.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class PestTest : public GardenSceneTest {
protected:
    // `more` is pasted straight after the Spade object, so anything passed has to begin with a
    // comma. The spade needs both tweens, because the tests tell digging from stopping by their
    // IDs.
    void LoadGardenWithTools(const std::string& more = "") {
        LoadGarden(DigBed("DigA", -2) + ", " + DigBed("DigB", 2) + R"(,
            {"name": "Spray", "components": [{"type": "ZovObject"}, {"type": "ZovPestSpray"}]},
            {"name": "Spade", "components": [{"type": "ZovObject"}, {"type": "ZovGardeningTool"},
                {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_digging", "m_otherTarget": {"ref": "Parts"}},
                 "m_type": "Transform", "m_rotationData": [
                   {"m_rotation": -20, "m_tween": {"m_tweenType": "To", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}},
                   {"m_rotation": 0, "m_tween": {"m_tweenType": "To", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]},
                {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_stopdigging", "m_otherTarget": {"ref": "Parts"}},
                 "m_type": "Transform", "m_rotationData": [
                   {"m_rotation": 0, "m_tween": {"m_tweenType": "To", "m_timeData": {"m_duration": {"m_min": 0.1, "m_max": 0.1}}}}]}],
             "children": [{"name": "Parts"}]})" + more);
    }
    // The trigger data of a tool over the drop area of `soil` (or any place part).
    ColliderTriggerData Over(ZovUnmoveColliderPart* part) {
        // Only the place side is filled in; collidedPart1 keeps its default. That suits callbacks
        // that look at the place alone.
        ColliderTriggerData data;
        data.collidedPart2 = part;
        return data;
    }
    ColliderTriggerData OverSoil(const std::string& soil) { return Over(On<ZovAdvanceSoil>(soil)->m_dropArea.Get()); }
    ColliderTriggerData OverPest(ZovPest* pest) {
        return Over(pest->Owner()->node()->Find("PestColliderPart")->GetComponent<ZovPlaceColliderPart>());
    }
    // A grown tree in a dug soil, its spawner linked.
    ZovPlant* GrownTree(const std::string& soil) {
        // The order matters: dig, then seed, then water. The result is null if nothing grew, so it
        // needs a check before use.
        auto* dig = On<ZovAdvanceSoil>(soil);
        dig->DugProgress(ZovAdvanceSoil::kDigTime);
        dig->SetPlantSeed("Tree");
        dig->Poured();
        // This wait for the growth can also run the spawner's counter, which is why the first test
        // adds 1.3 s back to its measured time before comparing it with the minimum delay.
        Seconds(1.3f);
        return dig->CurrentTree();
    }
    ZovPestSpawner* SpawnerOf(ZovPlant* plant) { return plant->Owner()->ComponentSystem().GetComponent<ZovPestSpawner>(); }
    // Frames until the spawner has a pest, at most `seconds`.
    float UntilPest(ZovPestSpawner* spawner, float seconds) {
        // Counts frames of 1/60 s, so 16 s allows 960 of them. Running out of time is not
        // reported: the return value is then about `seconds`, and the caller has to check Pest()
        // itself.
        int frames = 0;
        while (!spawner->Pest() && frames < seconds * 60) {
            Step(1);
            ++frames;
        }
        return frames / 60.0f;
    }
};

TEST_F(PestTest, ThePlantOfADugSoilGetsOnePestAtATimeAndTheNextOnlyAfterTheKill) {
    LoadGardenWithTools();
    ZovPlant* tree = GrownTree("DigA");
    ASSERT_TRUE(tree);
    ZovPestSpawner* spawner = SpawnerOf(tree);
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->CurrentSoil.Get(), On<ZovAdvanceSoil>("DigA"));
    const float wait = UntilPest(spawner, 16);
    EXPECT_GE(wait + 1.3f, ZovPestSpawner::m_minSpawnDelay);
    EXPECT_LE(wait, ZovPestSpawner::m_maxSpawnDelay + 0.1f);
    ZovPest* pest = spawner->Pest();
    ASSERT_TRUE(pest);
    EXPECT_EQ(pest->Owner()->node()->parent(), Find("Content")->Find("DigA/PestParent")) << "under the soil's pest parent";
    const float frozen = spawner->SpawnCtr();
    EXPECT_GE(frozen, ZovPestSpawner::m_minSpawnDelay);
    // Longer than the 16 s allowed for a first pest, so a counter that still ran would have had
    // time to bring a second one.
    Seconds(20);
    EXPECT_EQ(spawner->Pest(), pest) << "no second pest while one is there";
    EXPECT_FLOAT_EQ(spawner->SpawnCtr(), frozen) << "the counter waits";

    ZovPestSpray* spray = On<ZovPestSpray>("Spray");
    spray->OnDragged(nullptr, OverPest(pest));
    EXPECT_TRUE(pest->IsDead());
    EXPECT_FALSE(spawner->Pest());
    int kills = 0;
    // Subscribed after the first spray has already killed the pest, so the count takes in only
    // further kills and has to stay at 0.
    pest->OnKilled.Subscribe([&](ZovPest*) { ++kills; });
    spray->OnDragged(nullptr, OverPest(pest));
    EXPECT_EQ(kills, 0) << "sprayed twice, killed once";
    EXPECT_FLOAT_EQ(pest->Owner()->node()->localScale().y, -1.0f) << "turned over";
    ZovObject* body = pest->Owner();
    Seconds(0.4f + ZovPest::m_afterKillDelay + 0.5f);
    EXPECT_TRUE(InTrash(body));

    const float next = UntilPest(spawner, 16);
    // The counter runs again from the kill, so part of the delay has passed during the wait for
    // the body to go. The measured rest may therefore be up to 2.2 s below the minimum delay.
    EXPECT_GE(next, ZovPestSpawner::m_minSpawnDelay - 2.2f);
    EXPECT_LE(next, ZovPestSpawner::m_maxSpawnDelay);
    EXPECT_TRUE(spawner->Pest());
}

TEST_F(PestTest, PickingTheLastFruitDismissesThePest) {
    LoadGardenWithTools();
    ZovPlant* tree = GrownTree("DigA");
    ZovPestSpawner* spawner = SpawnerOf(tree);
    UntilPest(spawner, 16);
    ZovPest* pest = spawner->Pest();
    ASSERT_TRUE(pest);
    ZovObject* body = pest->Owner();
    while (!tree->Items().empty()) tree->Items().front()->OnStartDrag();
    // Each OnStartDrag in the loop has to take its fruit out of Items(), or the loop would not
    // end. With the last one gone, the soil lets go of the spawner.
    EXPECT_FALSE(On<ZovAdvanceSoil>("DigA")->PestSpawner());
    EXPECT_TRUE(body->Tweener().IsTweenPlaying("tw_dismiss"));
    Seconds(0.5f);
    EXPECT_TRUE(InTrash(body));
    // Being dismissed is a separate way out from being killed: the body is trashed, yet the pest
    // never counts as dead.
    EXPECT_FALSE(pest->IsDead());
}

TEST_F(PestTest, APlantInAPlainSoilNeverGetsPests) {
    LoadGarden(Bed());
    auto* bed = On<ZovSoil>("Bed");
    bed->SetPlantSeed("Tree");
    bed->Poured();
    Seconds(1.3f);
    ZovPestSpawner* spawner = SpawnerOf(bed->CurrentTree());
    ASSERT_TRUE(spawner);
    EXPECT_FALSE(spawner->CurrentSoil);
    // Gives the spawner 20 s in one call, then a few frames in which a pest could appear. With no
    // CurrentSoil none does.
    spawner->Simulate(20);
    Step(3);
    EXPECT_FALSE(spawner->Pest());
}

TEST_F(PestTest, AFlyingPestArrivesFromItsAngleAndLandsAtHome) {
    LoadGarden(R"({"name": "Home", "pos": [1, 1, 0], "components": [{"type": "ZovObject"}], "children": [
        {"name": "Fly", "pos": [0.5, 0.25, 0], "components": [{"type": "ZovObject"}, {"type": "ZovPestFlying"}],
         "children": [{"name": "Parts"}]}]})");
    auto* fly = On<ZovPestFlying>("Fly");
    platform::Node* n = fly->Owner()->node();
    fly->Spawn();
    // Home is the node's own local position, (0.5, 0.25), so the offset is measured from there.
    // Spawn has to put the pest 3 units away at 45 degrees give or take 17.5, that is between 27.5
    // and 62.5.
    const float dx = n->localPosition().x - 0.5f;
    const float dy = n->localPosition().y - 0.25f;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 3.0f, 1e-4f);
    const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
    EXPECT_LE(std::fabs(angle - 45), 17.5 + 1e-3);
    ASSERT_TRUE(fly->Curve());
    // Five to seven points besides two more, so the path has 7 to 9 in all.
    EXPECT_GE(fly->Curve()->path()->size(), 2u + 5u);
    EXPECT_LE(fly->Curve()->path()->size(), 2u + 7u);
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(n->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(n->localPosition().y, 0.25f);
    EXPECT_FALSE(fly->Curve()) << "the curve is dropped at the end";
}

TEST_F(PestTest, TheSpadeDigsUntilTheSoilIsDugAndKeepsDiggingFromSoilToSoil) {
    LoadGardenWithTools();
    auto* tool = On<ZovGardeningTool>("Spade");
    auto* a = On<ZovAdvanceSoil>("DigA");
    auto* b = On<ZovAdvanceSoil>("DigB");
    ZovObject* spade = tool->Owner();
    tool->OnDragged(nullptr, OverSoil("DigA"));
    EXPECT_TRUE(a->IsDugProgress());
    EXPECT_TRUE(spade->Tweener().IsTweenPlaying("tw_digging"));
    Seconds(0.5f);
    tool->OnDragged(nullptr, OverSoil("DigB"));
    // DigB is entered before DigA is left, so the tool has a soil at every moment and does not
    // start its stopping tween.
    tool->OnExitPlace(nullptr, OverSoil("DigA"));
    EXPECT_FALSE(a->IsDugProgress());
    EXPECT_FALSE(spade->Tweener().IsTweenPlaying("tw_stopdigging")) << "no stop between two soils";
    // DigB has now had 1.0 s and is not dug; 0.4 s more makes 1.4 s, past the 1.3 s it takes. The
    // 0.5 s spent on DigA does not carry over, and its counter runs down meanwhile.
    Seconds(1.0f);
    EXPECT_FALSE(b->Dug());
    Seconds(0.4f);
    EXPECT_TRUE(b->Dug()) << "1.3 s of digging";
    EXPECT_TRUE(tool->Soils().empty()) << "it stops by itself over a dug soil";
    EXPECT_FALSE(spade->Tweener().IsTweenPlaying("tw_digging"));
    EXPECT_TRUE(spade->Tweener().IsTweenPlaying("tw_stopdigging"));
    EXPECT_LT(a->DugCtr(), 0.5f) << "the left hole fills in";

    b->SetPlantSeed("Tree");
    // Two frames stand in for the full growth time: the soil has to refuse the spade as soon as it
    // is planted, not only once the tree is grown.
    b->Poured();
    Step(2);
    b->DugProgress(0);
    tool->OnDragged(nullptr, OverSoil("DigB"));
    EXPECT_TRUE(tool->Soils().empty()) << "a planted soil is not dug";
}

}  // namespace
