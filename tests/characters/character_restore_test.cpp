// A saved character coming back at game start: its pose, its face and the hand that holds something.
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/anim/zov_animation_base.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/anim/animator.h"
#include "tests/characters/character_scene.h"

using namespace character_scene;
using platform::Node;

namespace {

// A hand place with a disabled trigger collider. The children text is pasted in as the JSON list
// of what lies in the hand; an empty string makes an empty hand.
std::string HandPlace(const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true,
        "enabled": false}, {"type": "ZovPlaceColliderPart"}], "children": [)" + children + "]}";
}

// A kid with limbs, the authored face and hand places; a toy lies in its left hand.
std::string Kid() {
    // The refs are paths below the kid, so they have to match the names in the children list, as
    // do the paths the tests use to read angles. Arms, hands and legs are authored at small angles
    // of their own (10, 11 and 5 degrees, mirrored on the right), so a limb that was posed can be
    // told from one left alone.
    return R"({"name": "kid1", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"},
        {"type": "ZovCharacterView"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [
            {"m_unmoveColliderPart": {"ref": "Parts/ArmLeftGroup/HandLeft/HandLeftCollider"}},
            {"m_unmoveColliderPart": {"ref": "Parts/ArmRightGroup/HandRight/HandRightCollider"}}]},
        {"type": "Animator", "controller": "Animations/Characters/Face", "updateMode": "Manual"},
        {"type": "ZovAnimationBase"},
        {"type": "CharacterAnimationBehaviour", "m_eyeClosed": {"ref": "Parts/Head/EyeClosed"}}],
      "children": [{"name": "Parts", "children": [
        {"name": "Body"}, {"name": "Head", "children": [{"name": "Mouth"}, {"name": "EyeClosed"}]},
        {"name": "ArmLeftGroup", "rot": 10, "children": [{"name": "HandLeft", "rot": 11, "children": [)" +
           HandPlace("HandLeftCollider", R"({"name": "Toy"})") + R"(]}]},
        {"name": "ArmRightGroup", "rot": -10, "children": [{"name": "HandRight", "rot": -11, "children": [)" +
           HandPlace("HandRightCollider", "") + R"(]}]},
        {"name": "LegLeft", "rot": 5, "children": [{"name": "FootLeft"}]},
        {"name": "LegRight", "rot": -5, "children": [{"name": "FootRight"}]}]}]})";
}

// Movable furniture with the place parts the character lies, sits or floats in.
const std::string kRoom = R"({"name": "Bed", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
      "children": [{"name": "BedHorLeftPlaceColliderPart"}]},
    {"name": "Mat", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
      "children": [{"name": "YogaSitPosePlacePart"}]},
    {"name": "Space", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
      "children": [{"name": "OuterSpacePart"}]},
    {"name": "Chair", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
      "children": [{"name": "ChairPlaceColliderPart"}]},
    {"name": "Mill", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
      "children": [{"name": "TreadmillColliderPart"}]})";

class CharacterRestoreTest : public CharacterSceneTest {
protected:
    // The Animator of the kid loads Animations/Characters/Face from the test's resource folder, so
    // the project's own controller is copied there and the state names checked below come from it.
    // The folder is made first because copy_file does not create it.
    void SetUp() override {
        CharacterSceneTest::SetUp();
        const std::filesystem::path face = std::filesystem::path(res.path()) / "Animations/Characters/Face.json";
        std::filesystem::create_directories(face.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Animations/Characters/Face.json",
                                   face);
    }
    // The rotation goes into the first transform alone. No held objects are saved, so the toy in
    // the left hand comes from the scene's layout and not from the record.
    static CharacterUnitData Saved(const std::string& parent, CharacterActivity activity, CharacterEmotion emotion,
                                   float rotation = 0) {
        return CharacterUnitData(CharacterSceneData("room", TransformData(0, 0, 1, 1, rotation), TransformData(0, 0, 1, 1, 0),
                                                    parent, 0, activity),
                                 {255, 255, 255, 255}, emotion, {}, {}, 0);
    }
    static std::string FaceState(ZovCharacter* c) {
        return c->AnimationBehaviour()->AnimationBase()->Controller()->GetCurrentAnimatorStateInfo(0).name;
    }
    // Brings an angle above 180 into the negative range, so that it can be compared with the
    // authored signs: 307 becomes -53 and 350 becomes -10.
    static float Angle(ZovCharacter* c, const std::string& path) {
        const float a = TransformExt::LocalRotation(c->node()->Find("Parts/" + path));
        return a > 180 ? a - 360 : a;
    }
};

TEST_F(CharacterRestoreTest, EachSavedActivityComesBackWithItsFace) {
    using A = CharacterActivity;
    // The saved and the restored activity are separate because they can differ: Run without a
    // treadmill comes back as Nothing.
    struct Case {
        const char* parent;
        A saved;
        A restored;
        const char* face;  // the state shown once the face has stepped
        bool asleep;
    };
    // The parent paths name place parts of the furniture in kRoom, so a renamed part there breaks
    // the case that uses it. Sleep is the one activity here that hides the saved Angry face behind
    // another state.
    const Case cases[] = {
        {"Bed/BedHorLeftPlaceColliderPart", A::Sleep, A::Sleep, "AnimationSleeping", true},
        {"Chair/ChairPlaceColliderPart", A::Sit, A::Sit, "AnimationAngry", false},
        {"Mat/YogaSitPosePlacePart", A::Yoga, A::Yoga, "AnimationAngry", false},
        {"Space/OuterSpacePart", A::FloatingSpace, A::FloatingSpace, "AnimationAngry", false},
        // A runner comes back running on its treadmill; saved running anywhere else, it stands.
        {"Mill/TreadmillColliderPart", A::Run, A::Run, "AnimationAngry", false},
        {"", A::Run, A::Nothing, "AnimationAngry", false},
        {"", A::Nothing, A::Nothing, "AnimationAngry", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent + std::string(" activity ") + std::to_string(static_cast<int>(c.saved)));
        // Each case saves its own record and loads the scene anew, so nothing is carried over from
        // the case before.
        Boot()->SaveCharacterData("kid1", Saved(c.parent, c.saved, CharacterEmotion::Angry));
        ASSERT_TRUE(Load("room", kRoom, Kid()));
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid);
        EXPECT_EQ(kid->CharacterController()->Activity, c.restored);
        CharacterAnimationBehaviour* face = kid->AnimationBehaviour();
        // Restored asleep, the character still keeps its saved face for when it wakes.
        EXPECT_EQ(face->m_emotion, CharacterEmotion::Angry);
        // The sleeping flag and the closed eyes are checked apart from the saved emotion, since a
        // sleeper has both: Angry is remembered while the eyes are shut.
        EXPECT_EQ(face->IsSleeping(), c.asleep);
        EXPECT_EQ(face->EyesClosed(), c.asleep);
        // 30 steps of 0.02 make 0.6 seconds. The Animator is set to Manual, so the face needs
        // these updates before its state can be read.
        for (int i = 0; i < 30; ++i) kid->UpdateComponent(0.02f);
        EXPECT_EQ(FaceState(kid), c.face);
        if (c.asleep) {
            // Waking alone does not show the saved face: the state machine first goes back to its
            // default, and PlayEmotion then brings up Angry.
            kid->CharacterController()->SleepToStandPose();
            for (int i = 0; i < 30; ++i) kid->UpdateComponent(0.02f);
            EXPECT_EQ(FaceState(kid), "AnimationDefault") << "awake, the face the state machine returns to";
            face->PlayEmotion();
            for (int i = 0; i < 5; ++i) kid->UpdateComponent(0.02f);
            EXPECT_EQ(FaceState(kid), "AnimationAngry");
        }
        // What is saved next is what the character now does and shows.
        const CharacterUnitData again = kid->CharacterView()->GetCharacterUnitData();
        EXPECT_EQ(again.m_emotion, CharacterEmotion::Angry);
        // Compared with the controller and not with c.restored, because the sleeper has been stood
        // up by now and no longer has the activity it was restored with.
        EXPECT_EQ(again.m_sceneData.m_activity, kid->CharacterController()->Activity);
    }
}

TEST_F(CharacterRestoreTest, AHandHoldingSomethingTakesTheLocalHoldingAngles) {
    // Tilted, so local and world angles differ.
    Boot()->SaveCharacterData("kid1", Saved("", CharacterActivity::Nothing, CharacterEmotion::Default, 20));
    ASSERT_TRUE(Load("room", kRoom, Kid()));
    ZovCharacter* kid = Char("kid1");
    ASSERT_TRUE(kid);
    ASSERT_NEAR(TransformExt::LocalRotation(kid->node()), 20, 1e-3);
    EXPECT_TRUE(kid->CharacterController()->IsLeftHold);
    EXPECT_FALSE(kid->CharacterController()->IsRightHold) << "an empty hand holds nothing";
    // The left arm leaves its authored 10 for the holding angle, while the empty right arm below
    // stays at its authored -10.
    EXPECT_NEAR(Angle(kid, "ArmLeftGroup"), -53, 1e-3);
    EXPECT_NEAR(Angle(kid, "ArmLeftGroup/HandLeft"), -80, 1e-3);
    EXPECT_NEAR(Angle(kid, "ArmRightGroup"), -10, 1e-3);
    // The same angles the sleep pose gives a holding hand when it stands up.
    kid->CharacterController()->SleepHorinzontalPose(false);
    // Both ways into the standing pose have to agree, or the same toy would be held differently
    // after a restart than after getting up.
    kid->CharacterController()->SleepToStandPose();
    EXPECT_NEAR(Angle(kid, "ArmLeftGroup"), -53, 1e-3);
    EXPECT_NEAR(Angle(kid, "ArmLeftGroup/HandLeft"), -80, 1e-3);
}

TEST_F(CharacterRestoreTest, WithoutARecordTheStartIsLoggedAndHeldItemsStillCount) {
    // No record is saved before this load, so pose and hands have to come from the scene as laid
    // out.
    ASSERT_TRUE(Load("room", kRoom, Kid()));
    ZovCharacter* kid = Char("kid1");
    ASSERT_TRUE(kid);
    // Exactly one message: a second one would mean that the character was started twice or
    // reported twice.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "UNITDATA IS EMPTY FOR CHARACTER WITH ID: kid1"), 1);
    // The left hand counts as holding because the layout puts Toy under it, with no record needed.
    EXPECT_TRUE(kid->CharacterController()->IsLeftHold);
    EXPECT_EQ(kid->CharacterController()->Activity, CharacterActivity::Nothing);
}

}  // namespace
