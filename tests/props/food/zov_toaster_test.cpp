/*
 * Follows a toaster from the pull of its lever to the end of its smoke. A pull with bread in a
 * slot starts the run: the slots sink, the bread is toasted, the slots rise, and smoke goes on
 * after the toaster is free again. Three toasters share the scene: a complete one, one without
 * bread, and one whose slots have no tweens.
 */
#include "props/food/zov_toaster.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/input/zov_tap_area.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// The tweens are spliced into the text that Place returns. The search finds the end of the
// component list, and 2 characters further is just before its closing bracket, so they become
// further components of the slot. This relies on Place writing the components directly before the
// children.
std::string Slot(const std::string& name, float x, const std::string& bread, bool tweens) {
    std::string slot = Place(name, x, 0.3f, bread);
    if (tweens) slot.insert(slot.find(R"("}], "children")") + 2, ", " + ScaleTween("tw_hide", 0.4f) + ", " + ScaleTween("tw_show", 1));
    return slot;
}
// The bread goes into "Slot1" and "Slot2" stays empty, so one filled slot must be enough to start.
std::string Toaster(const std::string& name, float x, const std::string& bread, bool tweens = true) {
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                 Parts({"Slot1", "Slot2"}) + R"(}, {"type": "ZovToaster", "m_type": "Toaster", "m_switchButton": )" +
                 Ref("Lever", "ZovTapArea") + R"(, "m_breadPlaces": [)" + Ref("Slot1", "ZovPlaceColliderPart") + "," +
                 Ref("Slot2", "ZovPlaceColliderPart") + R"(], "m_smokeParticles": [)" + Ref("Smoke", "ParticleSystem") +
                 "]}",
             Slot("Slot1", -0.3f, bread, tweens) + "," + Slot("Slot2", 0.3f, "", tweens) + "," +
                 TapArea("Lever", 0.8f, 0) + "," + Smoke());
}
std::string Bread(const std::string& name) {
    return Prop(name, 0, 0, R"("Food")", R"({"type": "ZovCookFood"})");
}

class ToasterTest : public CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        LoadKitchen(Toaster("Toaster", -3, Bread("Bread")) + "," + Toaster("Empty", 0, "") + "," +
                    Toaster("Bare", 3, Bread("Crust"), false));
    }
    // Calls OnTap with the lever's collider and runs one frame, so the checks after it see the
    // first moment of a run.
    void Pull(const std::string& toaster) {
        Get<ZovToaster>(toaster)->OnTap(Get<ZovTapArea>(toaster + "/Lever")->Collider2D());
        Step();
    }
    float Lever(const std::string& toaster) {
        return TransformExt::LocalRotation(Find("Content")->Find(toaster + "/Lever"));
    }
};

TEST_F(ToasterTest, TheLeverSinksTheBreadToastsItRaisesItAndTheToasterSmokesForFiveSeconds) {
    auto* toaster = Get<ZovToaster>("Toaster");
    Pull("Empty");
    EXPECT_FALSE(Get<ZovToaster>("Empty")->IsBusy()) << "no bread, no toasting";
    EXPECT_EQ(Sounding("toaster_start"), 0);

    Pull("Toaster");
    EXPECT_TRUE(toaster->IsBusy());
    EXPECT_EQ(Sounding("toaster_start"), 1);
    // The count of starts must stay at 1, showing that the second pull neither restarts nor queues
    // a run.
    Pull("Toaster");
    EXPECT_EQ(Sounding("toaster_start"), 1) << "a pull during a toasting is ignored";
    Seconds(0.2f);
    EXPECT_NEAR(Lever("Toaster"), -90, 0.01f);
    // tw_hide aims at a y scale of 0.4, so a value under 0.5 means the slot is nearly or fully
    // down.
    EXPECT_LT(Find("Content")->Find("Toaster/Slot1")->localScale().y, 0.5f) << "the slots have sunk";
    Seconds(0.3f);
    EXPECT_FALSE(toaster->IsBusy());
    EXPECT_FALSE(toaster->CanCook());
    EXPECT_EQ(Sounding("toaster_end"), 1);
    EXPECT_NEAR(Find("Content")->Find("Toaster/Slot1")->localScale().y, 1, 1e-3);
    EXPECT_LT(SpriteAt("Toaster/Slot1/Bread/Parts/Body")->color().b, 0.5f) << "toasted";
    EXPECT_TRUE(Smoking("Toaster/Smoke"));
    // The toasting was over by about 0.5 s, so at about 5 s the five seconds of smoke are still
    // running, and one second later they have passed.
    Seconds(4.5f);
    EXPECT_NEAR(Lever("Toaster"), 0, 0.01f) << "the lever is back up";
    EXPECT_TRUE(Smoking("Toaster/Smoke"));
    Seconds(1);
    EXPECT_FALSE(Smoking("Toaster/Smoke"));
}

TEST_F(ToasterTest, SlotsWithoutTheirTweensAreReportedAndTheToastingStillEnds) {
    Pull("Bare");
    // With no tweens to wait for, two frames in all are enough for the run to end. Both missing
    // tweens must be logged, and the bread still browns.
    Step();
    EXPECT_FALSE(Get<ZovToaster>("Bare")->IsBusy());
    EXPECT_TRUE(log.Contains("no tw_hide tween"));
    EXPECT_TRUE(log.Contains("no tw_show tween"));
    Seconds(0.4f);
    EXPECT_LT(SpriteAt("Bare/Slot1/Crust/Parts/Body")->color().b, 0.5f);
}

}  // namespace
