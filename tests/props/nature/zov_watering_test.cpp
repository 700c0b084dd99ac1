/*
 * Drives a watering can, a bucket and a well through direct drag, tap and save calls, then steps
 * time to check tilt, water and plant growth. The can pours without being filled, whereas a bucket
 * must be full, empties once its tilt is complete and is filled by the well at the bottom of its
 * run. Many waits sit just before or just after a timed step, so they depend on the durations kept
 * in the components.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_soil.h"
#include "props/nature/zov_watering_bucket.h"
#include "props/nature/zov_watering_can.h"
#include "props/nature/zov_well.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class WateringTest : public GardenSceneTest {
protected:
    static std::string Can() {
        return R"({"name": "Can", "components": [{"type": "ZovObject"}, {"type": "ZovWateringCan"}],
            "children": [{"name": "Parts"}]})";
    }
    // The scale of 1.4, the 30 degree turn and the off-centre anchor make it visible that the well
    // changes them when it takes the bucket. Water starts inactive, so an active sign has to come
    // from the fill state.
    static std::string Bucket(const std::string& name = "Bucket", const std::string& pos = "[6, 0, 0]") {
        return R"({"name": ")" + name + R"(", "pos": )" + pos + R"(, "scale": [1.4, 1.4], "components": [{"type": "ZovObject"},
            {"type": "ZovDraggable"}, {"type": "ZovWateringBucket", "m_anchor": {"ref": "Anchor"},
             "m_waterSign": {"ref": "Parts/Water"}}],
            "children": [{"name": "Parts", "rot": 30, "children": [{"name": "Water", "active": false}]},
                         {"name": "Anchor", "pos": [0.1, 0.45, 0]}]})";
    }
    // `hanging` goes into the place under BucketNode, so a bucket passed here is already in the
    // well when the scene loads.
    static std::string Well(const std::string& hanging = "") {
        return R"({"name": "Well", "pos": [4, 0, 0], "components": [{"type": "ZovObject"},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Parts/BucketNode/Place"}}]},
            {"type": "ZovWell", "m_bucket": {"ref": "Parts/BucketNode"}, "m_rope": {"ref": "Parts/Rope"},
             "m_ropeExtension": {"ref": "Parts/Extension"},
             "m_handles": [{"m_part": {"ref": "Parts/Handle"}, "m_nearestPos": 1.5, "m_nearestScale": 0.4}]}],
            "children": [{"name": "Parts", "children": [
                {"name": "Handle", "pos": [1, 1.9, 0]},
                {"name": "Extension", "pos": [0, 2, 0], "children": [{"name": "Cord", "components": [
                    {"type": "SpriteRenderer", "sprite": "Sprites/Demo/box", "drawMode": 1, "size": [0.05, 0.5]}]}]},
                {"name": "Rope", "pos": [0, 1.4, 0]},
                {"name": "BucketNode", "pos": [0, 1.2, 0], "children": [)" +
               garden_testing::Box("Place", "ZovPlaceColliderPart", "", hanging) + "]}]}]}";
    }
    void Seeded(ZovSoil* soil) { soil->SetPlantSeed("Bush"); }
    float Tilt(ZovWateringCan* can) { return can->Owner()->Parts().Trans()->localRotationZ(); }
    // Turns an angle above 180 into a negative one, so a slight backward tilt compares as a small
    // number: 350 becomes -10, while 180 stays 180.
    static float Folded(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

TEST_F(WateringTest, TheCanTiltsWhenCarriedPoursOnTheLastSoilEnteredAndGoesBack) {
    LoadGarden(Bed("A", -3) + ", " + Bed("B", 0) + ", " + Can());
    auto* can = On<ZovWateringCan>("Can");
    ZovSoil* a = On<ZovSoil>("A");
    ZovSoil* b = On<ZovSoil>("B");
    Seeded(a);
    Seeded(b);
    can->OnStartDrag();
    Seconds(0.35f);
    EXPECT_NEAR(Folded(Tilt(can)), 20, 0.01f);

    can->OnDragged(a, {});
    // Half of the 0.3 s tilt from 20 to 45 degrees gives 20 + 12.5 = 32.5; the tolerance of 1
    // degree allows for frame steps.
    Seconds(0.15f);
    EXPECT_NEAR(Folded(Tilt(can)), 20 + 0.5f * 25, 1.0f) << "half way to the pour angle";
    // B is entered before the tilt is complete, so A must get no water although it was the first
    // target.
    can->OnDragged(b, {});
    Seconds(0.35f);
    EXPECT_NEAR(Folded(Tilt(can)), 45, 0.01f);
    Step(1);
    EXPECT_FALSE(a->CurrentTree());
    ASSERT_TRUE(b->CurrentTree()) << "the last soil entered is the target";

    // The can is still at its pour angle, so A is watered within two frames and not after a new
    // tilt.
    can->OnExitPlace(b, {});
    Step(2);
    ASSERT_TRUE(a->CurrentTree()) << "leaving B returns to A, already tilted";
    can->OnExitPlace(a, {});
    Seconds(0.35f);
    EXPECT_NEAR(Folded(Tilt(can)), 20, 0.01f) << "back to the carry tilt";
    can->OnEndDrag();
    EXPECT_FLOAT_EQ(can->DragCtr(), 0.0f);
    EXPECT_FLOAT_EQ(can->PourCtr(), 0.0f);
}

TEST_F(WateringTest, ABucketPoursOnlyWhenFullOnASeededSoilWithoutPlant) {
    WithSounds({"water_splash", "watering_can"});
    LoadGarden(Bed("Seeded", -3) + ", " + Bed("Empty", 0) + ", " + Bucket());
    auto* bucket = On<ZovWateringBucket>("Bucket");
    ZovSoil* seeded = On<ZovSoil>("Seeded");
    ZovSoil* empty = On<ZovSoil>("Empty");
    Seeded(seeded);
    bucket->OnStartDrag();
    bucket->OnDragged(seeded, {});
    // Longer than a whole tilt, so a pour counter still at zero means that pouring never began.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bucket->PourCtr(), 0.0f) << "an empty bucket keeps its carry tilt";
    EXPECT_FALSE(seeded->CurrentTree());

    bucket->OnExitPlace(seeded, {});
    bucket->SetFillWithWater(true);
    EXPECT_TRUE(bucket->m_waterSign->activeSelf());
    bucket->OnDragged(empty, {});
    Seconds(0.5f);
    EXPECT_TRUE(bucket->IsFull()) << "an empty soil takes no water";
    bucket->OnExitPlace(empty, {});

    bucket->OnDragged(seeded, {});
    // The extra frame lets the pour happen once the 0.3 s tilt is done. The bucket empties at that
    // moment but growth comes later: 0.1 s on there is no plant, and at 0.25 s, past the 0.2 s
    // fall, there is one.
    Seconds(0.3f);
    Step(1);
    EXPECT_FALSE(bucket->IsFull());
    EXPECT_FALSE(bucket->m_waterSign->activeSelf()) << "hidden at once";
    EXPECT_EQ(Sounding("water_splash", true), 1);
    EXPECT_EQ(Sounding("watering_can", true), 0) << "a bucket has no can sound";
    EXPECT_NEAR(Folded(Tilt(bucket)), 90, 0.01f);
    Seconds(0.1f);
    EXPECT_FALSE(seeded->CurrentTree()) << "the water lands 0.2 s later";
    Seconds(0.15f);
    EXPECT_TRUE(seeded->CurrentTree());
}

TEST_F(WateringTest, AFullBucketCarriedAwayBeforeItTiltsStaysFull) {
    LoadGarden(Bed("Seeded", -3) + ", " + Bucket());
    auto* bucket = On<ZovWateringBucket>("Bucket");
    Seeded(On<ZovSoil>("Seeded"));
    bucket->SetFillWithWater(true);
    bucket->OnDragged(On<ZovSoil>("Seeded"), {});
    // Only a third of the tilt. The half second after the drag ends would reveal a pour that was
    // left running.
    Seconds(0.1f);
    bucket->OnEndDrag();
    Seconds(0.5f);
    EXPECT_TRUE(bucket->IsFull());
    EXPECT_FALSE(On<ZovSoil>("Seeded")->CurrentTree());
}

TEST_F(WateringTest, TheWellLowersFillsPausesAndRaisesTheBucketAndTakesNoTapMeanwhile) {
    LoadGarden(Well(Bucket("Hung", "[0, 0, 0]")));
    auto* well = On<ZovWell>("Well");
    auto* bucket = On<ZovWateringBucket>("Hung");
    ASSERT_EQ(well->CurrentBucket(), bucket) << "a bucket with an anchor in the well hangs there";
    platform::Node* hung = bucket->Owner()->node();
    // The position follows from the anchor: (0.1, 0.45) in the bucket gives (0.1, -0.45) in the
    // well, with scale and tilt reset to 1 and 0.
    EXPECT_FLOAT_EQ(hung->localPosition().x, 0.1f);
    EXPECT_FLOAT_EQ(hung->localPosition().y, -0.45f);
    EXPECT_FLOAT_EQ(hung->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bucket->Owner()->Parts().Trans()->localRotationZ(), 0.0f);
    auto* drag = bucket->Owner()->ComponentSystem().GetComponent<ZovDraggable>();
    EXPECT_TRUE(drag->IsActive());

    well->OnTap(nullptr);
    EXPECT_EQ(well->BucketDirection(), -1);
    EXPECT_FALSE(drag->IsActive()) << "held while the winch runs";
    auto* place = well->Owner()->ComponentSystem().GetComponent<ZovUnmoveCollider>();
    EXPECT_FALSE(place->IsAccessible()) << "its places take nothing";
    // One way takes distance over speed, computed from the well's own values so that the waits
    // follow a change in either. The fill is checked 0.1 s before this time and 0.05 s after it.
    const float down = (well->OriginBucketPos() - ZovWell::m_depthest) / ZovWell::m_bucketSpeed;
    Seconds(down - 0.1f);
    EXPECT_FALSE(bucket->IsFull());
    well->OnTap(nullptr);
    EXPECT_EQ(well->BucketDirection(), -1) << "a tap on the way is ignored";
    Seconds(0.15f);
    EXPECT_TRUE(bucket->IsFull()) << "full from the moment it reaches the bottom";
    EXPECT_FALSE(well->Animated());
    // With 0.05 s already spent at the bottom, the next two checks fall 0.75 s and 0.9 s into the
    // pause, so the upward run must start between them.
    Seconds(0.7f);
    EXPECT_EQ(well->BucketDirection(), -1) << "the pause at the bottom";
    Seconds(0.15f);
    EXPECT_EQ(well->BucketDirection(), 1);
    Seconds(down - 0.1f);
    EXPECT_EQ(well->BucketDirection(), 1);
    Seconds(0.15f);
    EXPECT_EQ(well->BucketDirection(), 0);
    EXPECT_TRUE(drag->IsActive());
    EXPECT_TRUE(place->IsAccessible());
    EXPECT_FLOAT_EQ(Find("Content")->Find("Well/Parts/Rope")->localPosition().y, 1.4f) << "the rope follows";
}

TEST_F(WateringTest, AFullBucketIsSavedFullAndNothingIsWrittenForTheEditor) {
    LoadGarden(Bucket());
    auto* bucket = On<ZovWateringBucket>("Bucket");
    JsonDataSerializer json;
    bucket->SetFillWithWater(true);
    const std::string saved = bucket->ComponentSave(&json, nullptr, false);
    EXPECT_EQ(saved, R"({"m_baseSaveModel":"","m_fillWithWater":1})");
    EXPECT_EQ(bucket->ComponentSave(&json, nullptr, true), "");

    LoadGarden(Bucket());
    // Fetched again because the second load brings a new bucket with its sign off; the full state
    // checked below has to come from the saved text.
    bucket = On<ZovWateringBucket>("Bucket");
    bucket->ComponentJsonRead(saved, &json);
    bucket->OnStartGame();
    EXPECT_TRUE(bucket->IsFull());
    EXPECT_TRUE(bucket->m_waterSign->activeSelf());
}

}  // namespace
