// The fishing rod: a bite after 3 to 8 s wiggles the line until a tap, the tap pulls up a catch
// from the pond that hangs as its orientation says, taking it off sends the line back, and a new
// hook knocks the old one off.
#include "props/nature/zov_fishing_rod.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/system_random.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/water/zov_fish.h"
#include "props/nature/zov_fishing_pond.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// Begins with a comma so that several can be chained after a component. Equal minimum and maximum
// fix the duration, which the timings in the tests are worked out from.
std::string Tween(const std::string& id, float seconds) {
    return R"(, {"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"(", "m_otherTarget": {"ref": "Parts/Line"}},
        "m_type": "Transform", "m_scaleData": [{"m_scale": [1, 1.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
        "m_timeData": {"m_duration": {"m_min": )" + std::to_string(seconds) + ", \"m_max\": " + std::to_string(seconds) +
           "}}}}]}";
}

// `lying` is nested in the place, so an object passed there counts as already put down when the
// scene loads.
std::string Area(const std::string& name, float x, float y, const std::string& lying = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true, "enabled": false},
           {"type": "ZovPlaceColliderPart"}], "children": [)" + lying + "]}";
}

// A rod at the origin with its line and hook, its two places, and `lying` in them; the pond holds
// `catches`.
std::string Rod(const std::string& catches, const std::string& caught = "", const std::string& hooked = "",
                bool withPond = true) {
    // Without `withPond` only the rod's reference is left out; the pond itself still stands in the
    // scene. The anchor sits at (1 + 0.5, 2) and the hook 2 units under the line, numbers the last
    // test relies on.
    return R"({"name": "Pond", "pos": [0, -3, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovFishingPond", "m_possibleCaught": )" + catches + R"(,
         "m_caughtParticle": {"ref": "Splash", "component": "ParticleSystem"}}],
        "children": [{"name": "Parts"}, )" + Burst("Splash", "", true) + R"(]},
      {"name": "Rod", "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "CaughtArea"}},
          {"m_unmoveColliderPart": {"ref": "HookArea"}}]},
        {"type": "ZovFishingRod", )" + (withPond ? R"("m_currentPond": {"ref": "/Content/Pond", "component": "ZovFishingPond"},)" : "") +
           R"( "m_anchor": {"ref": "Parts/Tip/Anchor"}, "m_line": {"ref": "Parts/Line"}, "m_hook": {"ref": "Parts/Line/HookEnd"},
         "m_caughtArea": {"ref": "CaughtArea"}, "m_hookArea": {"ref": "HookArea"}})" +
           Tween("tw_begin_grab", 0.3f) + Tween("tw_begin_pull", 0.3f) + Tween("tw_pulled", 0.2f) + Tween("tw_refresh", 0.3f) +
           R"(], "children": [{"name": "Parts", "children": [{"name": "Tip", "pos": [1, 2, 0], "children": [{"name": "Anchor",
          "pos": [0.5, 0, 0]}]}, {"name": "Line", "children": [{"name": "HookEnd", "pos": [0, -2, 0]}]}]}, )" +
           Area("CaughtArea", 0, 0, caught) + ", " + Area("HookArea", 0, 0, hooked) + "]}";
}

// `orientation` is a further component with a leading comma. Left empty, it makes a catch that has
// no rule for how it hangs.
std::string Catch(const std::string& name, const std::string& orientation) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"},
        {"type": "TemplatePath", "m_path": "Catch/)" + name + R"("},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "ColPart"}, "m_objectType": ["Holdable"]}},
        {"type": "ZovFish", "m_bubbles": [{"ref": "Bubbles", "component": "ParticleSystem"}]})" + orientation + R"(],
      "children": [{"name": "Parts"}, {"name": "ColPart", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.3]},
        {"type": "ZovMoveColliderPart"}]},
        {"name": "Bubbles", "components": [{"type": "ParticleSystem", "main": {"loop": true, "playOnAwake": true},
          "emission": {"rateOverTime": 10}}]}]})";
}

class FishingRodTest : public SpawnSceneTest {
protected:
    void SetUp() override {
        SpawnSceneTest::SetUp();
        UseLayerController();
        // Counting up from 21 makes the waits and the facing of the catches the same on each run.
        platform::SystemRandom::SetEntropySource([next = uint64_t{21}]() mutable { return next++; });
        for (const char* clip : {"fish_to_water", "water_splash"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.5f));
        // Fish and Boot share range and angle and differ only in m_canFlip, so a difference in
        // facing can come from that field alone.
        res.Write("Templates/Objects/Catch/Fish.json",
                  Catch("Fish", R"(, {"type": "ZovCaughtOrientation", "m_range": [0.2, -0.3], "m_caughtAngle": 30})"));
        res.Write("Templates/Objects/Catch/Boot.json",
                  Catch("Boot", R"(, {"type": "ZovCaughtOrientation", "m_range": [0.2, -0.3], "m_caughtAngle": 30,
                        "m_canFlip": false})"));
    }
    ZovFishingRod* R() { return Get<ZovFishingRod>("Rod"); }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    void WaitForBite() {
        // 540 frames are 9 s, one more than the longest wait. The loop stops on the first frame of
        // the bite, so callers can time what follows from there.
        for (int i = 0; i < 9 * 60 && !R()->CanTap(); ++i) Step(1);
        ASSERT_TRUE(R()->CanTap());
    }
    platform::Node* CaughtArea() { return Find("Content")->Find("Rod/CaughtArea"); }
    // Builds by hand the record that a drop or a pick-up would deliver, so that tests can call the
    // rod's handlers without dragging. The mover needs a ZovMoveCollider and `area` must name one
    // of the rod's two places.
    ColliderTriggerData DataOf(ZovObject* mover, const char* area) {
        ColliderTriggerData data;
        data.collidedPart1 = mover->ComponentSystem().GetComponent<ZovMoveCollider>()->m_moveCollideableData.m_moveColliderPart;
        data.collidedPart2 = Find("Content")->Find(std::string("Rod/") + area)->GetComponent<ZovPlaceColliderPart>();
        return data;
    }
    bool Tweening(const char* id) { return Obj("Rod")->Tweener().IsTweenPlaying(id); }
};

TEST_F(FishingRodTest, AFishBitesAfterThreeToEightSecondsAndTheLineWigglesUntilATap) {
    Load(Rod(R"(["Catch/Fish"])"));
    EXPECT_GE(R()->Counter(), 3.0f);
    EXPECT_LE(R()->Counter(), 8.0f);
    // 2.9 s is just short of the shortest wait, so no draw can have brought a bite yet.
    Seconds(2.9f);
    EXPECT_FALSE(R()->CanTap());
    R()->OnTap(nullptr);
    EXPECT_FALSE(R()->CaughtSomething()) << "a tap before the bite does nothing";
    WaitForBite();
    EXPECT_EQ(Sounding("fish_to_water", true), 1);
    EXPECT_TRUE(Tweening("tw_begin_grab"));
    // The wiggle lasts 0.3 s, so 0.4 s after the bite falls in the pause, and 0.9 s after it a
    // later wiggle is running.
    Seconds(0.4f);
    EXPECT_FALSE(Tweening("tw_begin_grab")) << "a pause after each wiggle";
    Seconds(0.5f);
    EXPECT_TRUE(Tweening("tw_begin_grab")) << "and again";
}

TEST_F(FishingRodTest, ATapPullsUpARandomCatchThatHangsAsItsOrientationSays) {
    Load(Rod(R"(["Catch/Fish"])"));
    WaitForBite();
    R()->OnTap(nullptr);
    EXPECT_TRUE(R()->CaughtSomething()) << "the line is up at once";
    EXPECT_FALSE(R()->CanTap());
    EXPECT_FALSE(Tweening("tw_begin_grab"));
    EXPECT_TRUE(Tweening("tw_begin_pull"));
    // A second tap while the line is already up. The single splash counted at the end shows that
    // it brought no second catch.
    R()->OnTap(nullptr);
    // The pull takes 0.3 s and the catch comes 0.8 s later, 1.1 s after the tap. The checks at 1.0
    // s and 1.2 s stand on either side of that.
    Seconds(1.0f);
    EXPECT_EQ(R()->CurrentCaught(), nullptr) << "0.8 s after the pull tween";
    Seconds(0.2f);
    ZovObject* caught = R()->CurrentCaught();
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->node()->parent(), CaughtArea());
    EXPECT_TRUE(Tweening("tw_pulled"));
    auto* fish = caught->ComponentSystem().GetComponent<ZovFish>();
    EXPECT_EQ(fish->DeepWaterArea(), nullptr);
    EXPECT_EQ(fish->Phase(), 0.0f) << "out of water it keeps still";
    // The scale is 1 or -1 by the way the catch faces, and it mirrors both offset and angle:
    // facing right gives x 0.2 and 30 degrees, facing left -0.2 and -30.
    const float sign = caught->node()->localScale().x;
    EXPECT_EQ(std::abs(sign), 1.0f);
    EXPECT_NEAR(caught->node()->localPosition().x, 0.2f * sign, 1e-4f) << "x mirrored with the catch";
    EXPECT_NEAR(caught->node()->localPosition().y, -0.3f, 1e-4f);
    float angle = CaughtArea()->eulerAngles().z;
    // Euler angles are read from 0 to 360, so -30 comes back as 330 and is brought down again
    // before the comparison.
    if (angle > 180) angle -= 360;
    EXPECT_NEAR(angle, 30 * sign, 1e-3f) << "a left-facing catch hangs at the mirrored angle";
    EXPECT_TRUE(Get<platform::ParticleSystem>("Pond/Splash")->isPlaying());
    EXPECT_EQ(Sounding("water_splash", true), 1);
}

TEST_F(FishingRodTest, CatchesFaceEitherWayWhenTheyMayFlipAndAlwaysRightWhenNot) {
    for (const char* path : {"Catch/Fish", "Catch/Boot"}) {
        SCOPED_TRACE(path);
        Load(Rod(std::string("[\"") + path + "\"]"));
        std::set<float> signs;
        // SimulateCaught skips the wait for a bite. Sixteen catches are enough for the flipping
        // kind to show both signs, while the set must stay at 1 for the kind that may not flip.
        for (int i = 0; i < 16; ++i) {
            R()->SimulateCaught();
            Step(1);
            ASSERT_TRUE(R()->CurrentCaught());
            signs.insert(R()->CurrentCaught()->node()->localScale().x);
        }
        EXPECT_EQ(signs, (std::string(path) == "Catch/Fish" ? std::set<float>{-1, 1} : std::set<float>{1}));
    }
}

TEST_F(FishingRodTest, TakingTheCatchOffSendsTheLineBackAndTheNextBiteComesLater) {
    Load(Rod(R"(["Catch/Fish"])"));
    WaitForBite();
    R()->OnTap(nullptr);
    Seconds(1.2f);
    ZovObject* caught = R()->CurrentCaught();
    ASSERT_TRUE(caught);
    R()->OnRemoveItem(nullptr, DataOf(caught, "CaughtArea"));
    EXPECT_EQ(R()->CurrentCaught(), nullptr);
    EXPECT_EQ(CaughtArea()->eulerAngles().z, 0.0f) << "turned level";
    // The line counts as up until the 0.3 s refresh ends, so CaughtSomething is still true here
    // and false 0.4 s later.
    EXPECT_TRUE(Tweening("tw_refresh"));
    EXPECT_TRUE(R()->CaughtSomething());
    Seconds(0.4f);
    EXPECT_FALSE(R()->CaughtSomething());
    // The next wait is drawn when the refresh ends at 0.3 s and has run for about 0.1 s by now. A
    // draw of exactly 3 s would read 2.9.
    EXPECT_GE(R()->Counter(), 3.0f - 0.1f);
    EXPECT_LE(R()->Counter(), 8.0f);
}

TEST_F(FishingRodTest, APondThatGivesNothingLeavesTheLineUpEmpty) {
    for (const bool withPond : {true, false}) {
        SCOPED_TRACE(withPond);
        Load(Rod("[]", "", "", withPond));
        WaitForBite();
        R()->OnTap(nullptr);
        // 3 s is well past the 1.1 s at which a catch would hang on the line.
        Seconds(3);
        EXPECT_TRUE(R()->CaughtSomething());
        EXPECT_EQ(R()->CurrentCaught(), nullptr);
        EXPECT_FALSE(R()->CanTap());
        // An empty list gives an empty path. This can be asked in the round without a pond too,
        // since the pond object is in the scene either way.
        EXPECT_EQ(Get<ZovFishingPond>("Pond")->GetRandomCaught(), "");
    }
}

TEST_F(FishingRodTest, ARodHoldingACatchAtTheStartBeginsPulledUp) {
    // The old catch is given no orientation, so this start does not depend on one.
    Load(Rod(R"(["Catch/Fish"])", Catch("Old", ""), Dragged("Hook1", 0, 0, R"("Holdable")", R"({"type": "ZovFishingHook"})")));
    EXPECT_EQ(R()->CurrentCaught(), Obj("Old"));
    EXPECT_EQ(R()->CurrentHook(), Obj("Hook1"));
    EXPECT_TRUE(R()->CaughtSomething());
    EXPECT_FALSE(Tweening("tw_pulled")) << "fast-forwarded to its end";
    // Longer than the longest wait of 8 s, so a running count would have ended in a bite.
    Seconds(9);
    EXPECT_FALSE(R()->CanTap()) << "no bite while the line is up";
}

TEST_F(FishingRodTest, ANewHookKnocksTheOldOneOffAndTakingAHookOffLeavesTheRodFishing) {
    // Hook1 also has ZovGravityable, as it is the one to be let go. Hook2 starts 3 units away,
    // outside the rod.
    Load(Rod(R"(["Catch/Fish"])", "", Dragged("Hook1", 0, 0, R"("Holdable")", R"({"type": "ZovFishingHook"}, {"type": "ZovGravityable"})")) +
         ", " + Dragged("Hook2", 3, 0, R"("Holdable")", R"({"type": "ZovFishingHook"})"));
    platform::Node* hookArea = Find("Content")->Find("Rod/HookArea");
    ASSERT_EQ(R()->CurrentHook(), Obj("Hook1"));
    // A hook reported at the place for catches must change nothing. The same hook at the hook
    // place then takes over.
    R()->OnSubmitItem(nullptr, DataOf(Obj("Hook2"), "CaughtArea"));
    EXPECT_EQ(R()->CurrentHook(), Obj("Hook1")) << "only the hook place takes hooks";
    R()->OnSubmitItem(nullptr, DataOf(Obj("Hook2"), "HookArea"));
    EXPECT_EQ(R()->CurrentHook(), Obj("Hook2"));
    EXPECT_NE(Obj("Hook1")->node()->parent(), hookArea) << "released from the line";

    R()->OnRemoveItem(nullptr, DataOf(Obj("Hook2"), "HookArea"));
    EXPECT_EQ(R()->CurrentHook(), nullptr);
    // A bite still comes with no hook on the line, so the hook is not needed for fishing.
    WaitForBite();
}

TEST_F(FishingRodTest, TheLineFollowsTheAnchorAndThePlacesFollowTheHook) {
    Load(Rod(R"(["Catch/Fish"])"));
    // The following is done in the frame update, so one step has to pass before positions are
    // read. The line should then stand on the anchor at (1.5, 2), with the hook straight below it
    // at x 1.5.
    Step(1);
    const platform::Vector3 line = Find("Content")->Find("Rod/Parts/Line")->position();
    EXPECT_NEAR(line.x, 1.5f, 1e-4f);
    EXPECT_NEAR(line.y, 2.0f, 1e-4f);
    const platform::Vector3 hook = Find("Content")->Find("Rod/Parts/Line/HookEnd")->position();
    EXPECT_NEAR(hook.x, 1.5f, 1e-4f);
    // Both places are compared with the hook's measured position instead of fixed numbers, so the
    // check holds wherever the hook hangs.
    for (platform::Node* follower : {CaughtArea(), Find("Content")->Find("Rod/HookArea")}) {
        EXPECT_NEAR(follower->position().x, hook.x, 1e-4f);
        EXPECT_NEAR(follower->position().y, hook.y, 1e-4f);
    }
}

}  // namespace
