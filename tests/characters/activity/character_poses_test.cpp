/*
 * Puts a small JSON-built kid through sleep, yoga, run and floating poses and compares part angles
 * and heights with tables. Each pose goes through the character's controller, which also locks the
 * sway of the parts it turns and blocks the kid's places until the matching end. Sleep and yoga
 * take effect at once, while running and floating also play tweens that move only when a test
 * steps the kid's tweener by hand. Hold flags decide what happens to an arm, so they are set
 * before the pose they should affect. The fixture rebuilds the kid for each test, but the cases
 * inside one test share it and must leave it as the next case expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "framework/ext/scene/transform_ext.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::PlayTest;

namespace {

// A kid with every body part the poses turn, at rest angles of its own, and a place collider on
// its hands so the blocking of its places shows.
std::string KidJson(bool withSkirt = true) {
    // The fragment begins with a comma because it continues Body's own JSON object right after its
    // "rot" value; without a skirt it adds nothing and Body has no children.
    const std::string skirt = withSkirt ? R"(, "children": [{"name": "Skirt", "rot": 2}])" : "";
    return R"({"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"},
                 {"type": "ZovPlaceCollider"}],
      "children": [{"name": "Parts", "children": [
        {"name": "Head", "pos": [0, 1, 0], "children": [{"name": "HairFront", "rot": 4}]},
        {"name": "HairBack", "pos": [0, 0.9, 0], "rot": 6},
        {"name": "Body", "pos": [0, 0.2, 0], "rot": 1)" + skirt + R"(},
        {"name": "ArmLeftGroup", "rot": 10, "components": [{"type": "ZovMotion"}],
         "children": [{"name": "HandLeft", "rot": 11, "components": [{"type": "ZovMotion"}]}]},
        {"name": "ArmRightGroup", "rot": -10, "components": [{"type": "ZovMotion"}],
         "children": [{"name": "HandRight", "rot": -11, "components": [{"type": "ZovMotion"}]}]},
        {"name": "LegLeft", "pos": [-0.1, -0.5, 0], "rot": 5, "components": [{"type": "ZovMotion"}],
         "children": [{"name": "FootLeft", "rot": 3, "components": [{"type": "ZovMotion"}]}]},
        {"name": "LegRight", "pos": [0.1, -0.5, 0], "rot": -5, "components": [{"type": "ZovMotion"}],
         "children": [{"name": "FootRight", "rot": -3, "components": [{"type": "ZovMotion"}]}]}]}]})";
}

// Must agree with the angles in KidJson, since standing up is checked against this table. Keys are
// paths below Parts, and angles are signed, as Angle returns them.
const std::map<std::string, float> kRest = {
    {"Body", 1},           {"ArmLeftGroup", 10},  {"ArmLeftGroup/HandLeft", 11},   {"ArmRightGroup", -10},
    {"ArmRightGroup/HandRight", -11}, {"LegLeft", 5}, {"LegLeft/FootLeft", 3}, {"LegRight", -5},
    {"LegRight/FootRight", -3}, {"HairBack", 6}, {"Head/HairFront", 4}, {"Body/Skirt", 2}};

// Owns one started kid at a time. The three pointers are filled by Build and are used without null
// checks by the helpers, so a kid needs both a ZovObject and a ZovCharacter.
class CharacterPosesTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Build(KidJson());
    }
    // A test may call this again to swap in another kid: the pointers then move to the new one,
    // and C(), Part and the angle helpers follow them. SetUp has already built the full kid by
    // then.
    void Build(const std::string& kidJson) {
        content = Load(R"({"name": "Content", "children": [)" + kidJson + "]}");
        Start(content);
        kid = Obj(content, "Kid");
        character = kid->node()->GetComponent<ZovCharacter>();
    }
    ZovCharacterGameController& C() { return *character->CharacterController(); }
    Node* Part(const std::string& path) { return kid->node()->Find("Parts/" + path); }
    float Angle(const std::string& path) { return MathAngle(TransformExt::LocalRotation(Part(path))); }
    float Y(const std::string& path) { return TransformExt::LocalPos(Part(path)).y; }
    // Folds the upper half of a turn to negative angles so they compare with the tables: 350
    // becomes -10, while 180 stays 180. It takes off a single turn, which is enough for inputs up
    // to 360.
    static float MathAngle(float a) { return a > 180 ? a - 360 : a; }
    // One disabler on one collider is enough to count as blocked. A kid without such colliders
    // reads as free, which is why KidJson carries a ZovPlaceCollider.
    bool PlacesBlocked() {
        for (ZovUnmoveCollider* c : kid->node()->GetComponentsInChildren<ZovUnmoveCollider>(true))
            if (!c->Disablers().empty()) return true;
        return false;
    }
    // Only the parts listed in the table are compared; a part left out may stand at any angle
    // without failing the test.
    void ExpectAngles(const std::map<std::string, float>& want, const std::string& what) {
        for (const auto& [path, angle] : want) EXPECT_NEAR(Angle(path), angle, 1e-3) << what << ": " << path;
    }
    void StepTweens(float seconds, float dt = 0.01f) {
        // Adding a half rounds to the nearest step count. A quotient such as 0.05 / 0.001 may land
        // just under 50 in floating point, and plain truncation would then lose a step and miss a
        // keyframe.
        const int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) kid->Tweener().Update(dt);
    }

    Node* content = nullptr;
    ZovObject* kid = nullptr;
    ZovCharacter* character = nullptr;
};

// Every operation of the switchboard from every activity: starts always act, ends only in their
// own activity, and the seated end always does.
TEST_F(CharacterPosesTest, StartsAlwaysActAndEachEndOnlyInItsOwnActivity) {
    using A = CharacterActivity;
    using Op = std::function<void(ZovCharacterGameController&)>;
    // One way into each activity. Nothing is entered with SitToStandPose because that call acts
    // from wherever the character is.
    const std::map<A, Op> start = {
        {A::Nothing, [](auto& c) { c.SitToStandPose(); }}, {A::Sit, [](auto& c) { c.SitPose(); }},
        {A::Sleep, [](auto& c) { c.SleepVerticalPose(); }}, {A::Yoga, [](auto& c) { c.YogaSitPose(); }},
        {A::Run, [](auto& c) { c.RunAnim(); }},           {A::FloatingSpace, [](auto& c) { c.FloatingOuterSpace(); }}};
    struct Row {
        const char* name;
        Op op;
        // The activity afterwards; `own` marks an end that only acts in that activity.
        A result;
        std::optional<A> own;
    };
    const Row rows[] = {
        {"SitPose", [](auto& c) { c.SitPose(); }, A::Sit, std::nullopt},
        {"SitToStandPose", [](auto& c) { c.SitToStandPose(); }, A::Nothing, std::nullopt},
        {"SleepHorinzontalPose(left)", [](auto& c) { c.SleepHorinzontalPose(true); }, A::Sleep, std::nullopt},
        {"SleepHorinzontalPose(right)", [](auto& c) { c.SleepHorinzontalPose(false); }, A::Sleep, std::nullopt},
        {"SleepVerticalPose", [](auto& c) { c.SleepVerticalPose(); }, A::Sleep, std::nullopt},
        {"SleepToStandPose", [](auto& c) { c.SleepToStandPose(); }, A::Nothing, A::Sleep},
        {"YogaSitPose", [](auto& c) { c.YogaSitPose(); }, A::Yoga, std::nullopt},
        {"YogaStandPose", [](auto& c) { c.YogaStandPose(); }, A::Yoga, std::nullopt},
        {"YogaToStandPose", [](auto& c) { c.YogaToStandPose(); }, A::Nothing, A::Yoga},
        {"RunAnim", [](auto& c) { c.RunAnim(); }, A::Run, std::nullopt},
        {"RunToStandPose", [](auto& c) { c.RunToStandPose(); }, A::Nothing, A::Run},
        {"FloatingOuterSpace", [](auto& c) { c.FloatingOuterSpace(); }, A::FloatingSpace, std::nullopt},
        {"FloatingOuterSpaceToStandPose", [](auto& c) { c.FloatingOuterSpaceToStandPose(); }, A::Nothing,
         A::FloatingSpace},
    };
    // Runs 6 activities by 13 operations, 78 pairs, on the same kid, so anything a pair leaves
    // behind is carried into the next one.
    for (const auto& [from, enter] : start) {
        for (const Row& r : rows) {
            enter(C());
            ASSERT_EQ(C().Activity, from);
            r.op(C());
            // An end used outside its own activity must change nothing. SleepToStandPose from Yoga
            // expects Yoga, because its own activity is Sleep; from Sleep it expects Nothing. Rows
            // without an own activity expect their result from everywhere.
            const A want = r.own && *r.own != from ? from : r.result;
            EXPECT_EQ(C().Activity, want) << r.name << " from activity " << static_cast<int>(from);
            // Back to standing through the activity's own end, so the next row starts clean.
            C().SleepToStandPose();
            C().YogaToStandPose();
            C().RunToStandPose();
            C().FloatingOuterSpaceToStandPose();
            // Has to come last. It sets Nothing from any activity, so if it ran first the four
            // ends above would find themselves outside their own activity and leave their parts,
            // locks and tweens as they were.
            C().SitToStandPose();
            // Leaving a run eases the parts back through a tween instead of setting them, and 0.2
            // s is enough for that tween to finish before the next pair starts.
            StepTweens(0.2f);
        }
    }
    // Checked once at the end: a pose that took its rest angles from an already turned part would
    // have drifted away from the table by now.
    ExpectAngles(kRest, "after every row");
}

TEST_F(CharacterPosesTest, LyingDownTurnsTheTableAnglesAndStandingRestoresOrKeepsTheHoldingHand) {
    struct Case {
        const char* what;
        bool isLeft;
        bool leftHold;
        bool rightHold;
        std::map<std::string, float> lying;
        std::map<std::string, float> standing;
    };
    // The table for the right side is this one with left and right swapped and the signs turned,
    // except for one foot: FootLeft is 90 here but FootRight is -40 there. Neither table can
    // therefore be computed from the other.
    const std::map<std::string, float> left = {
        {"Body", -5}, {"ArmRightGroup", 30}, {"ArmLeftGroup", -20}, {"ArmRightGroup/HandRight", -110},
        {"ArmLeftGroup/HandLeft", -20}, {"LegRight", -20}, {"LegLeft", -40}, {"LegRight/FootRight", -10},
        {"LegLeft/FootLeft", 90}};
    const std::map<std::string, float> right = {
        {"Body", 5}, {"ArmRightGroup", 20}, {"ArmLeftGroup", -30}, {"ArmRightGroup/HandRight", 20},
        {"ArmLeftGroup/HandLeft", 110}, {"LegRight", 40}, {"LegLeft", 20}, {"LegRight/FootRight", -40},
        {"LegLeft/FootLeft", 10}};
    // Takes the base map by value, so the overrides go into a copy and kRest itself stays as it
    // is.
    auto with = [](std::map<std::string, float> m, const std::map<std::string, float>& over) {
        for (const auto& [k, v] : over) m[k] = v;
        return m;
    };
    // Holding an item changes only the standing result. The lying angles are the same as with
    // empty hands, but afterwards the holding arm and hand stand at 53 and 80 degrees, negative on
    // the left, instead of going back to rest.
    const Case cases[] = {
        {"left, empty hands", true, false, false, left, kRest},
        {"right, empty hands", false, false, false, right, kRest},
        {"left, left hand holding", true, true, false, left,
         with(kRest, {{"ArmLeftGroup", -53}, {"ArmLeftGroup/HandLeft", -80}})},
        {"right, right hand holding", false, false, true, right,
         with(kRest, {{"ArmRightGroup", 53}, {"ArmRightGroup/HandRight", 80}})},
    };
    for (const Case& c : cases) {
        // Both flags are written for each case, the false ones too, so no case depends on what an
        // earlier one held.
        C().SetHoldItem(c.leftHold, "HandLeftCollider");
        C().SetHoldItem(c.rightHold, "HandRightCollider");
        C().SleepHorinzontalPose(c.isLeft);
        ExpectAngles(c.lying, c.what);
        EXPECT_TRUE(PlacesBlocked()) << c.what;
        EXPECT_TRUE(kid->Motion().IsPartLocked(Part("LegLeft"))) << c.what;
        C().SleepToStandPose();
        ExpectAngles(c.standing, c.what);
        EXPECT_FALSE(PlacesBlocked()) << c.what;
        EXPECT_FALSE(kid->Motion().IsPartLocked(Part("LegLeft"))) << c.what;
        // Back to rest for the next case.
        C().SetHoldItem(false, "HandLeftCollider");
        C().SetHoldItem(false, "HandRightCollider");
        // A holding case ends with its arm at 53 and 80. Only a stand-up with empty hands writes
        // the rest angles there, and that end acts only during sleep, so the kid goes to sleep
        // once more, in the pose that turns nothing.
        C().SleepVerticalPose();
        C().SleepToStandPose();
    }
}

TEST_F(CharacterPosesTest, UprightSleepTurnsNothingButLocksTheSwayAndBlocksThePlaces) {
    Part("LegLeft")->SetLocalRotationZ(20);  // wherever the sway had it
    C().SleepVerticalPose();
    EXPECT_NEAR(Angle("LegLeft"), 20, 1e-3);
    EXPECT_TRUE(kid->Motion().IsPartLocked(Part("ArmRightGroup/HandRight")));
    EXPECT_TRUE(PlacesBlocked());
    // Standing writes the rest angles and not those found when the sleep began, so LegLeft goes
    // from 20 to 5.
    C().SleepToStandPose();
    ExpectAngles(kRest, "standing up");
    EXPECT_FALSE(kid->Motion().IsPartLocked(Part("ArmRightGroup/HandRight")));
}

TEST_F(CharacterPosesTest, YogaPosesWithAndWithoutAHoldingArm) {
    struct Case {
        const char* what;
        bool standing;
        bool rightHold;
        std::map<std::string, float> pose;
    };
    // The holding case must stay last: nothing lets go of the item afterwards, so a case added
    // below it would start with a holding right arm.
    const Case cases[] = {
        {"seated", false, false,
         {{"LegRight", 70}, {"LegRight/FootRight", -140}, {"LegLeft", -70}, {"LegLeft/FootLeft", 140},
          {"ArmRightGroup", -10}, {"ArmLeftGroup", 10}}},
        {"standing", true, false,
         {{"LegRight", 80}, {"LegRight/FootRight", -140}, {"LegLeft", -3}, {"LegLeft/FootLeft", 0},
          {"ArmRightGroup", 90}, {"ArmLeftGroup", -90}}},
        {"standing, right hand holding", true, true,
         {{"LegRight", 80}, {"ArmRightGroup", 53}, {"ArmRightGroup/HandRight", 80}, {"ArmLeftGroup", -90}}},
    };
    for (const Case& c : cases) {
        if (c.rightHold) {
            C().SetHoldItem(true, "HandRightCollider");
            // The test turns the arm to the holding angles itself. The pose then has to leave both
            // alone; with an empty hand the standing pose would swing ArmRightGroup to 90.
            Part("ArmRightGroup")->SetLocalRotationZ(53);
            Part("ArmRightGroup/HandRight")->SetLocalRotationZ(80);
        }
        if (c.standing) C().YogaStandPose();
        else C().YogaSitPose();
        ExpectAngles(c.pose, c.what);
        EXPECT_TRUE(PlacesBlocked()) << c.what;
        C().YogaToStandPose();
        EXPECT_FALSE(PlacesBlocked()) << c.what;
        auto rest = kRest;
        // The comma joins both assignments under the one condition. The holding arm keeps 53 and
        // 80 after standing up, while the other parts return to rest.
        if (c.rightHold) rest["ArmRightGroup"] = 53, rest["ArmRightGroup/HandRight"] = 80;
        ExpectAngles(rest, std::string(c.what) + ", stood up");
    }
}

TEST_F(CharacterPosesTest, RunningCyclesThroughItsKeyframesAndEasesBackToRest) {
    C().SetHoldItem(true, "HandRightCollider");
    C().RunAnim();
    // Fine steps: each keyframe begins on the update after the previous one ends.
    const float dt = 0.001f;
    kid->Tweener().Update(dt);  // the chunk's first update starts its tweens where the parts are
    EXPECT_NEAR(Y("Head"), 1, 1e-4);
    EXPECT_TRUE(PlacesBlocked());
    EXPECT_TRUE(kid->Motion().IsPartLocked(Part("LegRight")));
    // One row of expected values. Each swings around rest by the same amount both ways: Head by
    // 0.01 around 1, the legs by 0.03 around -0.5 and against each other, ArmLeftGroup by 0.75
    // around 10.
    struct Key {
        float at;
        float headY, legLeftY, legRightY, bodyY, hairBackRot, hairFrontRot, armLeft, skirt;
    };
    // Keyframes reached at 0.08, 0.24 and 0.32 s, and again one cycle later.
    const Key keys[] = {
        {0.08f, 0.99f, -0.53f, -0.47f, 0.195f, 5, 4.5f, 9.25f, 1.5f},
        {0.24f, 1.01f, -0.47f, -0.53f, 0.205f, 7, 3.5f, 10.75f, 2.5f},
        {0.32f, 1.0f, -0.5f, -0.5f, 0.2f, 6, 4, 10, 2},
        {0.40f, 0.99f, -0.53f, -0.47f, 0.195f, 5, 4.5f, 9.25f, 1.5f},
    };
    float now = 0;
    int boundaries = 0;
    for (const Key& k : keys) {
        // Each boundary already passed costs one more update, so the keys are read at 0.08, 0.241,
        // 0.322 and 0.403 s. The last row equals the first because 0.40 is one 0.32 s cycle after
        // 0.08.
        const float when = k.at + dt * boundaries++;
        StepTweens(when - now, dt);
        now = when;
        const std::string at = "key at " + std::to_string(k.at);
        EXPECT_NEAR(Y("Head"), k.headY, 1e-3) << at;
        EXPECT_NEAR(Y("LegLeft"), k.legLeftY, 1e-3) << at;
        EXPECT_NEAR(Y("LegRight"), k.legRightY, 1e-3) << at;
        EXPECT_NEAR(Y("Body"), k.bodyY, 1e-3) << at;
        EXPECT_NEAR(Angle("HairBack"), k.hairBackRot, 0.05) << at;
        EXPECT_NEAR(Angle("Head/HairFront"), k.hairFrontRot, 0.05) << at;
        EXPECT_NEAR(Angle("ArmLeftGroup"), k.armLeft, 0.05) << at;
        EXPECT_NEAR(Angle("Body/Skirt"), k.skirt, 0.05) << at;
        // The holding arm does not swing.
        EXPECT_NEAR(Angle("ArmRightGroup"), -10, 1e-3) << at;
    }
    StepTweens(0.05f);  // mid-cycle
    C().RunToStandPose();
    // The activity changes at once while the parts are still easing back, so Nothing alone does
    // not mean that the places are free or the legs unlocked.
    EXPECT_EQ(C().Activity, CharacterActivity::Nothing);
    StepTweens(0.05f);
    EXPECT_TRUE(PlacesBlocked()) << "the places stay blocked until the parts are back";
    StepTweens(0.06f);
    kid->Tweener().Update(0.01f);  // the stop chunk completes on the update after its end
    EXPECT_FALSE(PlacesBlocked());
    EXPECT_FALSE(kid->Motion().IsPartLocked(Part("LegRight")));
    EXPECT_NEAR(Y("Head"), 1, 1e-4);
    EXPECT_NEAR(Y("LegLeft"), -0.5f, 1e-4);
    EXPECT_NEAR(Y("Body"), 0.2f, 1e-4);
    // The full rest table holds even with the right hand still holding, because the run never
    // turned that arm.
    ExpectAngles(kRest, "stopped");
    EXPECT_FALSE(kid->Tweener().IsPlaying());
}

TEST_F(CharacterPosesTest, StoppingARunStopsEveryOtherTweenOfTheCharacterToo) {
    C().FloatingOuterSpace();
    kid->Tweener().PlayExistingTween("tw_run");
    ASSERT_TRUE(kid->Tweener().IsTweenPlaying("tw_floating_space"));
    // FloatingOuterSpace left the activity at FloatingSpace, and RunToStandPose acts only during
    // Run, so the activity is set by hand. Without this the call would do nothing and both tweens
    // would play on.
    C().Activity = CharacterActivity::Run;
    C().RunToStandPose();
    EXPECT_FALSE(kid->Tweener().IsTweenPlaying("tw_floating_space"));
    EXPECT_FALSE(kid->Tweener().IsTweenPlaying("tw_run"));
}

TEST_F(CharacterPosesTest, FloatingPaddlesTheLegsAndStandingReturnsThemToRest) {
    C().FloatingOuterSpace();
    // The legs jump to their outer angles during the call, before any tween update. The paddle
    // then takes one second in to 10 and one second back out to 30.
    EXPECT_NEAR(Angle("LegRight"), 30, 1e-3);
    EXPECT_NEAR(Angle("LegLeft"), -30, 1e-3);
    kid->Tweener().Update(0.01f);  // the chunk's first update starts it
    StepTweens(1.0f);
    EXPECT_NEAR(Angle("LegRight"), 10, 0.1);
    EXPECT_NEAR(Angle("LegLeft"), -10, 0.1);
    StepTweens(1.0f);
    EXPECT_NEAR(Angle("LegRight"), 30, 0.1);
    EXPECT_NEAR(Angle("LegLeft"), -30, 0.1);
    StepTweens(0.5f);
    // A second start snaps the legs out again and adds no second copy of the paddle.
    C().FloatingOuterSpace();
    EXPECT_NEAR(Angle("LegRight"), 30, 1e-3);
    EXPECT_FALSE(kid->Tweener().PlayExistingTween("tw_floating_space")) << "both paddle tweens already play";
    StepTweens(0.3f);
    // Marks the difference from ending a run, which stops the kid's other tweens as well: ending
    // the float stops the paddle alone.
    kid->Tweener().PlayExistingTween("tw_run");  // another tween keeps playing through the stand-up
    C().FloatingOuterSpaceToStandPose();
    // No tween update runs between the stand-up and this check, so the rest angles are set
    // directly and not eased to as after a run.
    EXPECT_NEAR(Angle("LegRight"), -5, 1e-3);
    EXPECT_NEAR(Angle("LegLeft"), 5, 1e-3);
    EXPECT_FALSE(kid->Motion().IsPartLocked(Part("LegLeft")));
    EXPECT_FALSE(kid->Tweener().IsTweenPlaying("tw_floating_space"));
    EXPECT_TRUE(kid->Tweener().IsTweenPlaying("tw_run"));
}

TEST_F(CharacterPosesTest, ATemplateMissingPartsStillLoadsAndEachPoseLogsThemOnceAtBuildTime) {
    // SetUp has loaded a complete kid already; clearing here makes the counts below cover the
    // loading of the incomplete one alone.
    log.Clear();
    // Leaves out HandLeft, HairFront and Skirt. LegLeft is the one part with a rest angle other
    // than zero, so it can show that the remaining parts are still turned and restored.
    Build(R"({"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"}],
      "children": [{"name": "Parts", "children": [
        {"name": "Head"}, {"name": "HairBack"}, {"name": "Body"}, {"name": "ArmLeftGroup"},
        {"name": "ArmRightGroup", "children": [{"name": "HandRight"}]},
        {"name": "LegLeft", "rot": 5, "children": [{"name": "FootLeft"}]},
        {"name": "LegRight", "children": [{"name": "FootRight"}]}]}]})");
    // Counts log lines, not occurrences: a line naming the text twice adds one. The paths are
    // searched with their quotes, so a longer path that merely contains one does not match.
    auto mentions = [&](const std::string& text) {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    };
    // The sleep pose misses the left hand, the run the front hair; nobody misses the optional skirt.
    EXPECT_EQ(mentions("\"ArmLeftGroup/HandLeft\""), 1);
    EXPECT_EQ(mentions("\"Head/HairFront\""), 1);
    EXPECT_EQ(mentions("Skirt"), 0);
    const size_t before = log.lines().size();
    C().SleepHorinzontalPose(true);
    C().SleepToStandPose();
    C().RunAnim();
    // Longer than one 0.32 s run cycle, so each keyframe has played with the missing parts before
    // the log size is compared.
    StepTweens(0.4f);
    C().RunToStandPose();
    StepTweens(0.2f);
    EXPECT_EQ(log.lines().size(), before) << "playing the poses logs nothing more";
    EXPECT_NEAR(Angle("LegLeft"), 5, 1e-3);
}

}  // namespace
