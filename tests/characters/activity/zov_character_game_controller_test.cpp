/*
 * Checks how a character sits down and stands up, how foot contacts make it stand, and which
 * collider names change its hold flags. Sitting turns the legs and feet it finds and locks their
 * sway; standing writes back the rest angles taken at start-up and unlocks them. The rest angles
 * come from the scene's JSON, so the scene has to be started before a pose is used. A chair and a
 * table collider serve as the contacts handed to the controller.
 */
#include "characters/activity/zov_character_game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "characters/zov_character.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/physics/box_collider_2d.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::PlayTest;

namespace {

// The kid has sway components on both legs and feet so the locks can be seen. LegRight is authored
// at 355 and expected at -5 after standing, so its rest angle has to come back signed.
class ZovCharacterGameControllerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Node* content = Load(R"J({"name": "Content", "children": [
          {"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"}],
           "children": [{"name": "Parts", "children": [
             {"name": "LegLeft", "rot": 5, "components": [{"type": "ZovMotion"}],
              "children": [{"name": "FootLeft", "rot": 3, "components": [{"type": "ZovMotion"}]}]},
             {"name": "LegRight", "rot": 355, "components": [{"type": "ZovMotion"}],
              "children": [{"name": "FootRight", "components": [{"type": "ZovMotion"}]}]}]}]},
          {"name": "Chair", "children": [
             {"name": "ChairPlaceColliderPart (1)", "components": [{"type": "BoxCollider2D"}]},
             {"name": "TablePlaceColliderPart", "components": [{"type": "BoxCollider2D"}]}]}]})J");
        Start(content);
        kid = Obj(content, "Kid");
        character = kid->node()->GetComponent<ZovCharacter>();
        // Both colliders have the same type and the same parent, so the node name is all that sets
        // the chair apart from the table here. The " (1)" at its end must not stop it from
        // counting as a chair.
        chair = content->Find("Chair/ChairPlaceColliderPart (1)")->GetComponent<BoxCollider2D>();
        table = content->Find("Chair/TablePlaceColliderPart")->GetComponent<BoxCollider2D>();
    }
    ZovCharacterGameController& C() { return *character->CharacterController(); }
    Node* Part(const char* path) { return kid->node()->Find(path); }
    // Returns the angle without folding it, so the expected values must have the sign and range
    // that LocalRotation gives. Paths start at the kid and include Parts.
    float Angle(const char* path) { return TransformExt::LocalRotation(Part(path)); }

    ZovObject* kid = nullptr;
    ZovCharacter* character = nullptr;
    BoxCollider2D* chair = nullptr;
    BoxCollider2D* table = nullptr;
};

TEST_F(ZovCharacterGameControllerTest, SittingBendsLegsAndFeetWithTheirSwayLockedAndStandingRestoresThem) {
    ASSERT_NE(character->CharacterController(), nullptr);
    C().SitPose();
    C().SitPose();  // twice: the rest angles stay the ones taken at start-up
    EXPECT_EQ(C().Activity, CharacterActivity::Sit);
    EXPECT_NEAR(Angle("Parts/LegLeft"), -50, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegLeft/FootLeft"), 60, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegRight"), 50, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegRight/FootRight"), -60, 1e-3);
    for (const char* p : {"Parts/LegLeft", "Parts/LegLeft/FootLeft", "Parts/LegRight", "Parts/LegRight/FootRight"}) {
        EXPECT_TRUE(kid->Motion().IsPartLocked(Part(p))) << p;
        // A whole-object switch (a drag) leaves the seated legs alone.
        kid->Motion().SetEnableMotionAll(true);
        EXPECT_FALSE(Part(p)->GetComponent<ZovMotion>()->IsEnabled()) << p;
    }

    C().SitToStandPose();
    EXPECT_EQ(C().Activity, CharacterActivity::Nothing);
    EXPECT_NEAR(Angle("Parts/LegLeft"), 5, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegLeft/FootLeft"), 3, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegRight"), -5, 1e-3);
    EXPECT_NEAR(Angle("Parts/LegRight/FootRight"), 0, 1e-3);
    for (const char* p : {"Parts/LegLeft", "Parts/LegRight/FootRight"}) {
        EXPECT_FALSE(kid->Motion().IsPartLocked(Part(p))) << p;
        EXPECT_TRUE(Part(p)->GetComponent<ZovMotion>()->IsEnabled()) << p;
    }

    // Standing a standing character writes the rest angles again.
    Part("Parts/LegLeft")->SetLocalRotationZ(30);
    // The activity is already Nothing, yet the leg goes from 30 back to 5: this end does not look
    // at the activity before it writes.
    C().SitToStandPose();
    EXPECT_NEAR(Angle("Parts/LegLeft"), 5, 1e-3);
}

TEST_F(ZovCharacterGameControllerTest, FootContactsDecideWhetherASeatedCharacterStandsUp) {
    using List = std::vector<BoxCollider2D*>;
    struct Case {
        const char* what;
        // Keeps a missing list apart from an empty one, which mean different things to the
        // controller.
        std::optional<List> contacts;
        CharacterActivity after;
    };
    // No list says nothing about the feet, so the character stays seated; an empty list says they
    // touch nothing, so it stands. In the third case the chair comes second, so stopping at the
    // table would give the wrong answer.
    const Case cases[] = {
        {"no list", std::nullopt, CharacterActivity::Sit},
        {"empty list", List{}, CharacterActivity::Nothing},
        {"still on a chair", List{table, chair}, CharacterActivity::Sit},
        {"only other places", List{table}, CharacterActivity::Nothing},
    };
    for (const Case& c : cases) {
        // Seats the character again for each case, since the one before may have stood it up.
        C().SitPose();
        // Hands over a pointer to the case's own list, or null when the case has none.
        C().CheckSitToStandPose(c.contacts ? &*c.contacts : nullptr);
        EXPECT_EQ(C().Activity, c.after) << c.what;
        if (c.after == CharacterActivity::Nothing) EXPECT_NEAR(Angle("Parts/LegLeft"), 5, 1e-3) << c.what;
        else EXPECT_NEAR(Angle("Parts/LegLeft"), -50, 1e-3) << c.what;
    }
}

TEST_F(ZovCharacterGameControllerTest, OnlyTheHandCollidersChangeTheHoldFlags) {
    C().SetHoldItem(true, "HandLeftCollider");
    EXPECT_TRUE(C().IsLeftHold);
    C().SetHoldItem(true, "HandRightCollider");
    C().SetHoldItem(false, "HandLeftCollider");
    EXPECT_FALSE(C().IsLeftHold);
    EXPECT_TRUE(C().IsRightHold);
    // HandRight is the name of a body part and not of its collider, so the flag set above must
    // survive this call.
    C().SetHoldItem(false, "HandRight");
    EXPECT_TRUE(C().IsRightHold);
    EXPECT_EQ(C().Activity, CharacterActivity::Nothing);
}

// The ghost has a left leg and nothing else: no foot and no right leg. The single rotation value
// shows that absent parts are dropped when the pose is built, not stored as empty entries.
TEST_F(ZovCharacterGameControllerTest, ACharacterWithoutLegsStillSitsAndStands) {
    Node* content = Load(R"({"name": "Content2", "children": [
      {"name": "Ghost", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"}],
       "children": [{"name": "Parts", "children": [{"name": "LegLeft"}]}]}]})");
    Start(content);
    ZovCharacter* ghost = content->Find("Ghost")->GetComponent<ZovCharacter>();
    ZovCharacterGameController& c = *ghost->CharacterController();
    EXPECT_EQ(c.SitController().RotationValues().size(), 1u);
    c.SitPose();
    EXPECT_NEAR(TransformExt::LocalRotation(content->Find("Ghost/Parts/LegLeft")), -50, 1e-3);
    c.SitToStandPose();
    EXPECT_EQ(c.Activity, CharacterActivity::Nothing);
}

}  // namespace
