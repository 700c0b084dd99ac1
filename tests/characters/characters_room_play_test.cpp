// Playing with the room's characters by finger: each place gives its pose, food at a mouth is
// eaten, a held object keeps the arm up, and a second start of the app finds every pose, face and
// held object as the first one left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/anim/character_animation_behaviour.h"
#include "characters/anim/zov_animation_base.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "characters/view/zov_character_view.h"
#include "tests/characters/characters_room_rig.h"

using namespace platform;
using A = CharacterActivity;

namespace {

// Local z angles as the poses write them, folded to (-180, 180].
float Angle(const Node* n) {
    const float z = n->localRotationZ();
    return z > 180 ? z - 360 : z;
}

std::string FaceState(ZovCharacter* c) {
    return c->AnimationBehaviour()->AnimationBase()->Controller()->GetCurrentAnimatorStateInfo(0).name;
}

struct Place {
    const char* part;
    A activity;
};

class APlaceInTheRoom : public characters_room::RoomRunsTest, public ::testing::WithParamInterface<Place> {
protected:
    // The pose shows: asleep with closed eyes only in a bed, the treadmill's sound only while
    // running, and the legs of a runner or a floater keep moving.
    static void ExpectPose(App& app, ZovCharacter* kid, A activity) {
        ASSERT_TRUE(kid->CharacterController());
        EXPECT_EQ(kid->CharacterController()->Activity, activity);
        CharacterAnimationBehaviour* anim = kid->AnimationBehaviour();
        EXPECT_EQ(anim->IsSleeping() && anim->EyesClosed(), activity == A::Sleep);
        EXPECT_EQ(Sfx()->IsSoundPlaying("run"), activity == A::Run);
        if (activity == A::Run || activity == A::FloatingSpace) {
            // A runner's legs step up and down, a floater's paddle round.
            Node* leg = kid->node()->Find("Parts/LegLeft");
            float low = leg->localPosition().y, high = low, least = Angle(leg), most = least;
            for (int i = 0; i < 24; ++i) {
                app.Step(kDt);
                low = std::min(low, leg->localPosition().y);
                high = std::max(high, leg->localPosition().y);
                least = std::min(least, Angle(leg));
                most = std::max(most, Angle(leg));
            }
            EXPECT_GT(high - low + (most - least), 0.04f) << "the legs move";
        }
    }
};

TEST_P(APlaceInTheRoom, TakesAKidsPoseThatIsStillThereAfterARestart) {
    const Place place = GetParam();
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        Node* part = Find(place.part);
        ASSERT_TRUE(kid && part);
        // Feet first onto a chair: it is the foot that sits.
        const Vector2 lift = place.activity == A::Sit ? Vector2{0, 0.8f} : Vector2{0, 0};
        Carry(app, kid->node(), World(part) + lift);
        EXPECT_EQ(kid->node()->parent(), part);
        ExpectPose(app, kid, place.activity);
    });
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid);
        EXPECT_EQ(kid->node()->parent(), Find(place.part));
        ExpectPose(app, kid, place.activity);
    });
}

INSTANTIATE_TEST_SUITE_P(Room, APlaceInTheRoom,
                         ::testing::Values(Place{"ChairPlaceColliderPart", A::Sit},
                                           Place{"BedHorLeftPlaceColliderPart", A::Sleep},
                                           Place{"BedVerPlaceColliderPart", A::Sleep},
                                           Place{"YogaSitPosePlacePart", A::Yoga},
                                           Place{"TreadmillColliderPart", A::Run},
                                           Place{"OuterSpacePart", A::FloatingSpace}),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.part); });

class PlayingInTheRoom : public characters_room::RoomRunsTest {};

// One kid walks the whole round: each drop first leaves the place before (the bed wakes, the
// treadmill stops), and standing up from the chair is part of going elsewhere.
TEST_F(PlayingInTheRoom, AKidCarriedFromPlaceToPlaceLeavesEachPoseForTheNext) {
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->CharacterController());
        for (const Place& p : {Place{"TreadmillColliderPart", A::Run}, Place{"BedHorLeftPlaceColliderPart", A::Sleep},
                               Place{"ChairPlaceColliderPart", A::Sit}, Place{"OuterSpacePart", A::FloatingSpace},
                               Place{"YogaSitPosePlacePart", A::Yoga}, Place{"BedVerPlaceColliderPart", A::Sleep}}) {
            const Vector2 lift = p.activity == A::Sit ? Vector2{0, 0.8f} : Vector2{0, 0};
            Carry(app, kid->node(), World(Find(p.part)) + lift);
            EXPECT_EQ(kid->CharacterController()->Activity, p.activity) << p.part;
            EXPECT_EQ(kid->AnimationBehaviour()->EyesClosed() && kid->AnimationBehaviour()->IsSleeping(),
                      p.activity == A::Sleep) << p.part;
            EXPECT_EQ(Sfx()->IsSoundPlaying("run"), p.activity == A::Run) << p.part;
        }
    });
}

// An apple taken off the fruit table and carried to the kid's mouth is eaten: the chewing face
// and its sound, and the apple is gone. Eaten at home, it is thrown away there, so the next visit
// puts it back on the fruit table beside the other one, once.
TEST_F(PlayingInTheRoom, AnAppleCarriedToAMouthIsEatenAndIsBackOnTheTableNextTime) {
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        Node* apple = Find("fr1Apple1");
        ASSERT_TRUE(kid && apple);
        const Ref<Node> held(apple);
        Carry(app, apple, World(kid->node()->Find("Parts/Head/MouthEat")), 45);
        EXPECT_EQ(FaceState(kid), "AnimationEating");
        EXPECT_TRUE(Sfx()->IsSoundPlaying("eat"));
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->GetComponent<ZovObject>()->Trashed);
    });
    // The one put back is saved with the room like any other.
    for (int restart = 0; restart < 2; ++restart)
        Run([&](App&) {
            SCOPED_TRACE(restart);
            for (const char* name : {"fr1Apple1", "fr1Apple2"}) {
                ASSERT_EQ(CountNamed(name), 1) << name;
                EXPECT_EQ(Find(name)->parent()->name(), "PlateColliderPart") << name;
                EXPECT_FALSE(Find(name)->GetComponent<ZovObject>()->Trashed) << name;
            }
        });
}

// An apple put into a hand is the character's: it comes back in that hand next time with the
// arm in the holding pose, and the arm keeps that pose when the character wakes up from a bed.
TEST_F(PlayingInTheRoom, AHeldObjectComesBackInTheHandAndKeepsTheArmInTheHoldingPose) {
    const std::string hand = "Parts/ArmLeftGroup/HandLeft/HandLeftCollider";
    auto expectHolding = [](Node* adult) {
        EXPECT_NEAR(Angle(adult->Find("Parts/ArmLeftGroup")), -53, 0.01f);
        EXPECT_NEAR(Angle(adult->Find("Parts/ArmLeftGroup/HandLeft")), -80, 0.01f);
        EXPECT_NEAR(Angle(adult->Find("Parts/ArmRightGroup")), 0, 0.01f) << "the empty hand hangs";
    };
    Run([&](App& app) {
        Node* apple = Find("fr1Apple2");
        Node* adult = Find("adult1");
        ASSERT_TRUE(apple && adult);
        Carry(app, apple, World(adult->Find(hand)));
        ASSERT_EQ(apple->parent(), adult->Find(hand));
        EXPECT_TRUE(Char("adult1")->CharacterController()->IsLeftHold);
    });
    for (int restart = 0; restart < 2; ++restart)
        Run([&](App& app) {
            SCOPED_TRACE(restart);
            ZovCharacter* adult = Char("adult1");
            ASSERT_EQ(CountNamed("fr1Apple2"), 1) << "once, in the hand";
            EXPECT_EQ(Find("fr1Apple2")->parent(), adult->node()->Find(hand));
            expectHolding(adult->node());
            Carry(app, adult->node(), World(Find("BedHorLeftPlaceColliderPart")));
            ASSERT_EQ(adult->CharacterController()->Activity, A::Sleep);
            Carry(app, adult->node(), {0.6f, -2.41f});
            EXPECT_EQ(adult->CharacterController()->Activity, A::Nothing);
            expectHolding(adult->node());
        });
}

// A face given by play is saved with the character and shows again by itself on the next start,
// for a character that comes back awake.
TEST_F(PlayingInTheRoom, ASavedEmotionComesBackOnItsOwn) {
    Run([&](App& app) {
        ZovCharacter* adult = Char("adult1");
        ASSERT_TRUE(adult && adult->AnimationBehaviour());
        adult->AnimationBehaviour()->ChangeEmotion(CharacterEmotion::Happy);
        adult->AnimationBehaviour()->PlayEmotion();
        Steps(app, 5);
        EXPECT_EQ(FaceState(adult), CharacterAnimationBehaviour::EmotionState(CharacterEmotion::Happy));
    });
    Run([&](App& app) {
        ZovCharacter* adult = Char("adult1");
        ASSERT_TRUE(adult);
        Steps(app, 5);
        EXPECT_EQ(adult->CharacterController()->Activity, A::Nothing);
        EXPECT_EQ(FaceState(adult), CharacterAnimationBehaviour::EmotionState(CharacterEmotion::Happy));
        EXPECT_EQ(FaceState(Char("kid1")), CharacterAnimationBehaviour::EmotionState(CharacterEmotion::Default));
    });
}

// Saved a few frames into a stick onto the chair, or into a fall onto the floor, the kid's record
// holds where the move ends, as it reads once the kid is at rest. The shipped kid has no falling
// component; this one is given one before the room is set up.
TEST_F(PlayingInTheRoom, ASaveDuringAStickOrAFallHoldsWhereTheKidComesToRest) {
    Run(
        [&](App& app) {
            ZovCharacter* kid = Char("kid1");
            ASSERT_TRUE(kid && kid->CharacterView());
            struct Case {
                const char* what;
                Vector2 to;
            };
            for (const Case& c : {Case{"stick onto the chair", World(Find("ChairPlaceColliderPart")) + Vector2{0, 0.8f}},
                                  Case{"fall onto the floor", Vector2{1.0f, 1.5f}}}) {
                SCOPED_TRACE(c.what);
                Carry(app, kid->node(), c.to, 0);
                Steps(app, 3);
                const Vector3 live = kid->node()->localPosition();
                const CharacterSceneData mid = kid->CharacterView()->GetCharacterUnitData().m_sceneData;
                Steps(app, 150);
                const CharacterSceneData end = kid->CharacterView()->GetCharacterUnitData().m_sceneData;
                EXPECT_GT(std::hypot(live.x - end.m_characterTrans.m_position[0], live.y - end.m_characterTrans.m_position[1]), 0.05)
                    << "saved while still on its way";
                EXPECT_EQ(mid.m_characterTrans.m_position, end.m_characterTrans.m_position);
                EXPECT_EQ(mid.m_characterTrans.m_scale, end.m_characterTrans.m_scale);
                EXPECT_NEAR(mid.m_partTrans.m_rotation, end.m_partTrans.m_rotation, 1e-3);
                EXPECT_EQ(mid.m_parent, end.m_parent);
            }
        },
        [] { Find("kid1")->AddComponent<ZovGravityable>(); });
}

}  // namespace
