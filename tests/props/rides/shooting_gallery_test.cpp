// The arcade hall's shooting gallery, gacha and joystick: targets flip up once a coin is in, the
// gun swings with the finger and fires on release, the gacha turns a coin into a capsule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/rides/zov_gacha_machine.h"
#include "props/rides/zov_gun_game_bullet.h"
#include "props/rides/zov_gun_game_machine.h"
#include "props/rides/zov_gun_game_target.h"
#include "props/rides/zov_joystick.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Plays three arcade machines in one location: a gun gallery, a gacha and a joystick. Coins are
// mostly submitted straight to a machine's trigger, while shots and crank turns go through pointer
// input once the camera has been moved to the machine. Time passes only in Run, so frame counts
// stand for seconds at 60 a second. The seed is fixed, yet the tests read the number of shown
// targets from the gallery and do not assume it. The machine pointers belong to one built scene
// and need Bind again after a revisit.
class ArcadeMachinesTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        // Seeded before the location opens, so that random choices made while it is being built
        // repeat as well.
        platform::Random::InitState(5);
        Open("ferla5_nightclub");
        Bind();
    }
    void Bind() {
        gun = Get<ZovGunGameMachine>("GunGallery");
        gacha = Get<ZovGachaMachine>("Gacha");
        ASSERT_TRUE(gun && gacha);
    }
    // The camera looks at the point, so that a finger can reach it.
    void Look(float x) {
        // Only x changes; Screen relies on the height staying as it is. The frame run afterwards
        // lets the scene see the new camera position before a finger comes down.
        if (platform::Camera* cam = game->MainCamera()) {
            platform::Vector3 p = cam->node()->position();
            cam->node()->SetPosition({x, p.y, p.z});
        }
        Run(1);
    }
    // The base class helpers assume a camera at x 0; this one subtracts the camera's x. With the
    // camera at -10.8, a point at x -9.8 lands on pixel 640 + 72 = 712.
    platform::Vector2 Screen(platform::Vector3 w) {
        const float cx = game->MainCamera()->node()->position().x;
        return {640 + 72 * (w.x - cx), 360 + 72 * w.y};
    }
    // A tap on the node with the camera where it is.
    void Tap(Node* node) {
        // Worked out once for both press and release, so the finger does not move in between and
        // no drag can begin.
        const platform::Vector2 px = Screen(node->position());
        platform::Input::Of(app).PointerDown(0, px);
        Run(1);
        platform::Input::Of(app).PointerUp(0, px);
        Run(1);
    }
    // Skips the drag: the coin is put on the place and the submission is filled in by hand, then
    // 30 frames let the machine react.
    void CoinInto(Node* place) {
        Node* coin = Anywhere("f5ngCoin4");
        coin->SetPosition(place->position());
        ColliderTriggerData data;
        data.gameController = game;
        data.collidedPart1 = coin->GetComponentInChildren<ZovMoveColliderPart>();
        data.collidedPart2 = place->GetComponent<ZovPlaceColliderPart>();
        // Climbs from the place to the object that owns it and asks that one for its trigger, so
        // the same helper serves the gallery's slot and the gacha's.
        place->GetComponentInParent<ZovObject>(true)->ComponentSystem().GetComponent<IPlaceColliderTrigger>()->OnSubmitItem(
            nullptr, data);
        Run(30);
    }
    float GunAngle() {
        // Euler angles come back as 0 to 360, so a gun turned to -75 reads 285 and is brought back
        // to -75 here.
        float a = Prop("GunGallery/GunAnchor")->localEulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
    int Shown() {
        int n = 0;
        // A target counts as down from the moment m_isHit is set, even if its flip is still
        // running.
        for (const auto& t : gun->Targets()) n += t->m_isHit ? 0 : 1;
        return n;
    }
    // Aims the gun straight at the target's centre.
    void AimAt(ZovGunGameTarget* t) {
        const platform::Vector3 c = t->m_hitArea->position();
        const platform::Vector3 g = Prop("GunGallery/GunAnchor")->position();
        // Angle 0 points up and positive angles turn left, hence the negated x. A target one unit
        // left and one up gives atan2(1, 1), which is 45 degrees.
        const float deg = std::atan2(-(c.x - g.x), c.y - g.y) * 180 / 3.14159265f;
        Prop("GunGallery/GunAnchor")->SetLocalRotationZ(deg);
    }

    ZovGunGameMachine* gun = nullptr;
    ZovGachaMachine* gacha = nullptr;
};

TEST_F(ArcadeMachinesTest, TheMachinesAreAuthoredAndTheGalleryStartsWithItsTargetsDown) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Gacha"), {"tw_on", "tw_off", "tw_tap", "tw_normalize"}));
    ASSERT_EQ(gun->Targets().size(), 4u);
    EXPECT_EQ(Shown(), 0);
    for (const auto& t : gun->Targets())
        EXPECT_NEAR(t->node()->localEulerAngles().x, 90, 0.01f) << "down is edge-on";
    EXPECT_EQ(gacha->CapsulesLeft(), 3u);
    EXPECT_FALSE(gacha->IsReady());
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(ArcadeMachinesTest, DraggingTurnsTheGunBy75DegreesPer256PixelsClampedAndOffItFiresNothing) {
    Look(-10.8f);
    const platform::Vector2 at = Screen(Prop("GunGallery/TapArea")->position());
    platform::Input::Of(app).PointerDown(0, at);
    Run(1);
    // The drag begins with the first steps; from there 128 pixels more turn the gun 37.5 degrees.
    for (int i = 1; i <= 4; ++i) {
        platform::Input::Of(app).PointerMove(0, at + platform::Vector2{8.0f * i, 0});
        Run(1);
    }
    // The finger is 32 pixels along by now. How much of that went into starting the drag is left
    // open by measuring from here.
    const float begun = GunAngle();
    for (int i = 1; i <= 8; ++i) {
        platform::Input::Of(app).PointerMove(0, at + platform::Vector2{32.0f + 16.0f * i, 0});
        Run(1);
    }
    // The finger went from 32 to 160 pixels, so 128 / 256 * 75 = 37.5 degrees.
    EXPECT_NEAR(GunAngle() - begun, 128.0f / 256 * 75, 0.01f);
    // 800 pixels more would be over 230 degrees without the clamp.
    for (int i = 1; i <= 20; ++i) {
        platform::Input::Of(app).PointerMove(0, at + platform::Vector2{160.0f + 40 * i, 0});
        Run(1);
    }
    EXPECT_NEAR(GunAngle(), 75, 0.01f);
    platform::Input::Of(app).PointerUp(0, at + platform::Vector2{928, 0});
    Run(1);
    EXPECT_TRUE(gun->Bullets().empty()) << "no coin, no shot";
    // The next drag starts from the angle the gun is at and turns the other way.
    platform::Input::Of(app).PointerDown(0, at);
    Run(1);
    // 800 pixels to the left are enough to cross the whole range from 75 to -75, wherever in it
    // the drag began.
    for (int i = 1; i <= 40; ++i) {
        platform::Input::Of(app).PointerMove(0, at - platform::Vector2{20.0f * i, 0});
        Run(1);
    }
    EXPECT_NEAR(GunAngle(), -75, 0.01f);
    platform::Input::Of(app).PointerUp(0, at);
    Run(1);
    // A plain tap is tried as well as the drags: without a coin neither may fire.
    Tap(Prop("GunGallery/TapArea"));
    EXPECT_TRUE(gun->Bullets().empty());
}

TEST_F(ArcadeMachinesTest, ACoinShowsTargetsABulletThatMissesLivesOneSecondAndAHitKnocksATargetDown) {
    CoinInto(Prop("GunGallery/GameSlot"));
    ASSERT_TRUE(gun->IsOn());
    ASSERT_GE(Shown(), 1);
    // A shot far to the side misses everything.
    Prop("GunGallery/GunAnchor")->SetLocalRotationZ(-75);
    Look(-10.8f);
    Tap(Prop("GunGallery/TapArea"));
    ASSERT_EQ(gun->Bullets().size(), 1u);
    EXPECT_EQ(Sounding("canon"), 1);
    // Good only while the bullet lives; it is not used after the flight checks below.
    Node* bullet = gun->Bullets()[0]->node();
    const platform::Vector3 start = bullet->localPosition();
    Run(29);
    // Along the gun's up direction at 8 units a second.
    const float a = -75 * 3.14159265f / 180;
    // 8 units a second for 30 frames is 4 units: about 3.86 across and 1.04 up at -75 degrees. One
    // frame is 0.13 units, so the tolerance forgives being one frame out.
    EXPECT_NEAR(bullet->localPosition().x - start.x, -std::sin(a) * 8 * 30 * rides_testing::kDt, 0.15f);
    EXPECT_NEAR(bullet->localPosition().y - start.y, std::cos(a) * 8 * 30 * rides_testing::kDt, 0.15f);
    // 57 frames since the shot, just short of a second; the six after that take it to 63, just
    // past.
    Run(28);
    EXPECT_EQ(gun->Bullets().size(), 1u);
    Run(6);
    EXPECT_TRUE(gun->Bullets().empty()) << "destroyed after its second";

    ZovGunGameTarget* shown = nullptr;
    for (const auto& t : gun->Targets())
        if (!t->m_isHit) shown = t.Get();
    // About 1.6 seconds have gone by since the coin, and the shortest time to a reshuffle is 6, so
    // the target found is still up.
    AimAt(shown);
    int correct = 0;
    // Looks after every frame and keeps the highest count, because the sound may be over before
    // the test gets to check it. A 2 would mean the hit was sounded twice.
    watches.push_back([&] { correct = std::max(correct, Sounding("arcade_correct")); });
    Tap(Prop("GunGallery/TapArea"));
    ASSERT_TRUE(RunUntil([&] { return shown->m_isHit; }, 60));
    EXPECT_TRUE(shown->m_inHitAnimation);
    EXPECT_EQ(correct, 1);
    Run(2);
    EXPECT_TRUE(gun->Bullets().empty()) << "a bullet that hits is spent";
    ASSERT_TRUE(RunUntil([&] { return !shown->m_inHitAnimation; }, 20));
    EXPECT_NEAR(shown->node()->localEulerAngles().x, 90, 0.5f);
}

TEST_F(ArcadeMachinesTest, ATargetFlippingDownCanStillBeHitAndAllDownBringsANewSet) {
    CoinInto(Prop("GunGallery/GameSlot"));
    ZovGunGameTarget* t = gun->Targets()[0].Get();
    gun->Shuffle(true);
    // Puts target 0 up whatever the shuffle chose, so the rest does not hang on chance.
    t->SetAsTarget(true, true);
    // The muzzle right under the target: the bullet is there at once.
    Node* anchor = Prop("GunGallery/GunAnchor");
    const platform::Vector3 c = t->m_hitArea->position();
    // At 8 units a second the six frames run after the shot cover 0.8 units, so the gun has to be
    // this close to hit before the flip is over.
    anchor->SetPosition({c.x, c.y - 1.0f, 0});
    anchor->SetLocalRotationZ(0);
    t->SetAsTarget(false, false);
    // The target counts as down at once, while its flip has only begun; the shot has to land in
    // between.
    EXPECT_TRUE(t->m_isHit);
    Run(2);
    ASSERT_TRUE(t->m_inTransition);
    // Fired through the handler, as a tap would use up two frames of the short flip and need the
    // camera there.
    gun->OnTap(nullptr);
    Run(6);
    EXPECT_TRUE(t->m_inHitAnimation) << "the bullet knocked the falling target";
    // Everything down: no new set while the knock-down flip runs, one right after.
    for (const auto& other : gun->Targets())
        if (!other->m_isHit) other->KnockDown();
    EXPECT_EQ(Shown(), 0);
    ASSERT_TRUE(RunUntil([&] { return Shown() > 0; }, 40));
    // The new set may only come once every knock-down has finished, or a target would be put up in
    // the middle of its fall.
    for (const auto& other : gun->Targets()) EXPECT_FALSE(other->m_inHitAnimation);
    // With two targets up this is 9 seconds. The countdown may already have run for a frame or so,
    // hence the tolerance.
    EXPECT_NEAR(gun->ReshuffleIn(), 3.0f * Shown() + 3.0f, 2 * rides_testing::kDt);
}

TEST_F(ArcadeMachinesTest, ShownTargetsAreShuffledAgainAfterThreeSecondsPerTargetPlusThree) {
    CoinInto(Prop("GunGallery/GameSlot"));
    gun->Shuffle(true);
    const int k = Shown();
    ASSERT_GE(k, 1);
    EXPECT_FLOAT_EQ(gun->ReshuffleIn(), 3.0f * k + 3);
    const int frames = static_cast<int>((3.0f * k + 3) * 60);
    // With two targets 537 of 540 frames are run, which leaves about 0.05 seconds. The six frames
    // further on cross the deadline by three.
    Run(frames - 3);
    EXPECT_LT(gun->ReshuffleIn(), 0.1f);
    Run(6);
    // A fresh countdown starts at 6 seconds or more, so a value this high cannot be left over from
    // the old one.
    EXPECT_GT(gun->ReshuffleIn(), 2.5f) << "a new set with a new time";
}

TEST_F(ArcadeMachinesTest, ASavedCoinShowsARandomSetAtOnceAndTakingItOutFlipsThemDown) {
    CoinInto(Prop("GunGallery/GameSlot"));
    Revisit("ferla5_nightclub");
    Bind();
    ASSERT_TRUE(gun->IsOn());
    EXPECT_GE(Shown(), 1);
    for (const auto& t : gun->Targets()) {
        EXPECT_FALSE(t->m_inTransition) << "shown without flips";
        // 0 is upright and 90 is edge-on. Checking the angle as well as the flag shows that the
        // restored set is also drawn that way.
        EXPECT_NEAR(t->node()->localEulerAngles().x, t->m_isHit ? 90 : 0, 0.01f);
    }
    // Switches the gallery off directly, in place of pulling the coin out of the slot.
    gun->TurnMachine(false);
    Run(2);
    // All targets count as down within two frames; the 15 that follow are for the flips to finish.
    EXPECT_EQ(Shown(), 0);
    Run(15);
    for (const auto& t : gun->Targets()) EXPECT_NEAR(t->node()->localEulerAngles().x, 90, 0.5f);
}

TEST_F(ArcadeMachinesTest, TheGachaTakesOnlyACoinInItsSlotAndItsCrankDropsACapsuleOnTheTray) {
    Node* slot = Prop("Gacha/GachaCoinPlaceCollider");
    // Not a coin: nothing.
    Node* capsule = Anywhere("f5ngCapsuleRed");
    // One submission is used for both refusals, with one side wrong each time: first the item,
    // then the place.
    ColliderTriggerData data;
    data.gameController = game;
    data.collidedPart1 = capsule->GetComponentInChildren<ZovMoveColliderPart>();
    data.collidedPart2 = slot->GetComponent<ZovPlaceColliderPart>();
    gacha->OnSubmitItem(nullptr, data);
    EXPECT_FALSE(gacha->IsReady());
    // A coin in another place: nothing.
    data.collidedPart1 = Anywhere("f5ngCoin5")->GetComponentInChildren<ZovMoveColliderPart>();
    data.collidedPart2 = Prop("ClawMachine/GameSlot")->GetComponent<ZovPlaceColliderPart>();
    gacha->OnSubmitItem(nullptr, data);
    EXPECT_FALSE(gacha->IsReady());
    // A tap on the crank before a coin does nothing.
    Look(10.8f);
    Tap(Prop("Gacha/Crank/CrankTap"));
    EXPECT_EQ(gacha->CapsulesLeft(), 3u);

    // A coin dragged in by a finger is taken and used up.
    Node* coin = Anywhere("f5ngCoin5");
    const platform::Vector3 from = coin->position();
    platform::Input::Of(app).PointerDown(0, Screen(from));
    Run(1);
    // Done by hand because DragTo reckons with a camera at x 0, and it is at 10.8 here.
    for (int i = 1; i <= 20; ++i) {
        const platform::Vector3 to = slot->position();
        const platform::Vector3 p{from.x + (to.x - from.x) * i / 20, from.y + (to.y - 0.7f - from.y) * i / 20, 0};
        platform::Input::Of(app).PointerMove(0, Screen(p));
        Run(1);
    }
    // The dragged coin trails the finger, so it gets time to catch up before it is let go.
    Run(10);
    platform::Input::Of(app).PointerUp(0, Screen({slot->position().x, slot->position().y - 0.7f, 0}));
    Run(60);
    ASSERT_TRUE(gacha->IsReady());
    // Looked up again by name, since the coin may be gone altogether; the old pointer is not used
    // after the drop.
    Node* swallowed = Anywhere("f5ngCoin5");
    EXPECT_TRUE(!swallowed || swallowed->GetComponent<ZovObject>()->Trashed) << "the coin was used up";
    Run(20);
    EXPECT_NEAR(Prop("Gacha/Parts/Indicator")->GetComponent<platform::SpriteRenderer>()->color().a, 1, 0.01f) << "lit";
    EXPECT_FALSE(gacha->IsValidStickingObj(nullptr)) << "no second coin while ready";

    Tap(Prop("Gacha/Crank/CrankTap"));
    EXPECT_FALSE(gacha->IsReady());
    EXPECT_EQ(Sounding("machine_move"), 1);
    ASSERT_TRUE(RunUntil([&] { return gacha->CapsulesLeft() == 2; }, 300));
    int onTray = 0;
    // Which capsule drops is left to the machine, so the ones on the tray are counted and exactly
    // one is expected.
    for (const char* name : {"f5ngCapsuleRed", "f5ngCapsuleBlue", "f5ngCapsuleGreen"})
        onTray += Anywhere(name)->parent() == Prop("GachaTray/Parts/GachaTraySurfaceCol") ? 1 : 0;
    EXPECT_EQ(onTray, 1);
    // Another turn without a coin gives nothing.
    Run(30);
    Tap(Prop("Gacha/Crank/CrankTap"));
    // Two seconds without a change, to be sure that no capsule is merely late.
    Run(120);
    EXPECT_EQ(gacha->CapsulesLeft(), 2u);
}

TEST_F(ArcadeMachinesTest, AReadyGachaIsSavedLitAndOneWithNoCapsulesStaysReady) {
    CoinInto(Prop("Gacha/GachaCoinPlaceCollider"));
    ASSERT_TRUE(gacha->IsReady());
    Revisit("ferla5_nightclub");
    Bind();
    EXPECT_TRUE(gacha->IsReady());
    Run(30);
    EXPECT_NEAR(Prop("Gacha/Parts/Indicator")->GetComponent<platform::SpriteRenderer>()->color().a, 1, 0.01f);
    // Empty the pool: a tap then changes nothing.
    for (const char* name : {"f5ngCapsuleRed", "f5ngCapsuleBlue", "f5ngCapsuleGreen"})
        Anywhere(name)->SetParent(Prop("Floor/Parts/FloorSurfaceCol"), true);
    Look(10.8f);
    Tap(Prop("Gacha/Crank/CrankTap"));
    // With nothing to give, the tap must not use up the coin: the gacha stays ready.
    EXPECT_TRUE(gacha->IsReady());
    EXPECT_EQ(gacha->CapsulesLeft(), 0u);
}

TEST_F(ArcadeMachinesTest, TheJoystickBeepsInAHandOnly) {
    auto* stick = Anywhere("f5ngJoystick")->GetComponent<ZovJoystick>();
    ASSERT_TRUE(stick);
    // The scene gets a hand made for this test. It carries the same kind of place part as the
    // floor, so having such a part cannot be what makes the joystick beep.
    Node* hand = Node::Create("HandLeftCollider", Prop("Floor"));
    auto* handPart = hand->AddComponent<ZovPlaceColliderPart>();
    ColliderTriggerData data;
    data.gameController = game;
    data.collidedPart2 = Prop("Floor/Parts/FloorSurfaceCol")->GetComponent<ZovPlaceColliderPart>();
    stick->OnPlaceSubmit(nullptr, data);
    EXPECT_EQ(Sounding("joystick"), 0);
    data.collidedPart2 = handPart;
    stick->OnPlaceSubmit(nullptr, data);
    EXPECT_EQ(Sounding("joystick"), 1);
}

}  // namespace
