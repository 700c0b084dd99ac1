// The arcade hall's frog gallery: the frog slides under the finger between the limits, its
// tongue shoots up on release, and a target it touches tips over and stands up again.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "props/rides/zov_frog_gun.h"
#include "props/rides/zov_frog_machine.h"
#include "props/rides/zov_frog_target.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

// Drives the frog gallery with taps and drags and checks the frog, its tongue and the three
// targets frame by frame. The machine supplies the limits that hold the frog in and turn the
// targets round. A tap or the end of a drag shoots the tongue, and dragging stays blocked until it
// is back at its hidden place. A target touched by the tongue falls, cannot be hit again while
// down, and stands up after a random wait, which is why the generator is seeded before the
// location opens.
class FrogGalleryTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        platform::Random::InitState(11);
        Open("ferla5_nightclub");
        machine = Get<ZovFrogMachine>("FrogGallery");
        frog = Get<ZovFrogGun>("FrogGallery/Frog");
        ASSERT_TRUE(machine && frog);
        for (int i = 1; i <= 3; ++i) targets.push_back(Get<ZovFrogTarget>("FrogGallery/Target" + std::to_string(i)));
    }
    Node* Tongue() { return Prop("FrogGallery/Frog/TongueMask/Tongue"); }
    // Euler angles may come back as 0 to 360, so a backward tilt of -90 can read as 270. Values
    // above 180 are shifted down by 360 to give a signed tilt.
    float Tilt(ZovFrogTarget* t) {
        float x = t->m_content->eulerAngles().x;
        if (x > 180) x -= 360;
        return x;
    }

    ZovFrogMachine* machine = nullptr;
    ZovFrogGun* frog = nullptr;
    std::vector<ZovFrogTarget*> targets;
};

TEST_F(FrogGalleryTest, TheTongueHidesUnderItsMaskAndATapShootsItUpAndBackInTime) {
    // Speed times extension time is the distance the tongue travels, so it must also be how far
    // below zero the tongue hides.
    const float h = frog->ShootSpeed() * ZovFrogGun::kExtendTime;
    EXPECT_GT(h, 4.0f) << "the mask's height sets the reach";
    EXPECT_NEAR(Tongue()->localPosition().y, -h, 1e-4);
    EXPECT_NEAR(frog->TongueRestY(), -h, 1e-4);

    int shots = 0;
    bool sounding = false;
    // Counts the frames where the sound goes from silent to playing, so one long sound is one shot
    // and a second shot after it would be seen. The lambda refers to local variables and must not
    // run after the test body ends.
    watches.push_back([&] {
        const bool now = Sounding("cute_button") > 0;
        if (now && !sounding) ++shots;
        sounding = now;
    });
    TapAt(Prop("FrogGallery/Frog"));
    EXPECT_FALSE(frog->CanDrag());
    EXPECT_EQ(Sounding("cute_button"), 1);
    EXPECT_EQ(Sounding("dolphin_jump"), 1);
    int frames = 0;
    while (Tongue()->localPosition().y < 0 && frames < 60) {
        Run(1);
        ++frames;
    }
    // 0.2 s at 60 frames a second is 12 frames; the margin of two allows for frames spent in the
    // tap.
    EXPECT_NEAR(frames, 12, 2) << "out in 0.2 s";
    EXPECT_EQ(Tongue()->localPosition().y, 0);
    // A tap during the shot does nothing.
    TapAt(Prop("FrogGallery/Frog"));
    EXPECT_EQ(shots, 1);
    // These 12 frames and those of the ignored tap stay below the 18 that make up the 0.3 s hold.
    Run(12);
    EXPECT_EQ(Tongue()->localPosition().y, 0) << "held up for 0.3 s";
    ASSERT_TRUE(RunUntil([&] { return frog->CanDrag(); }, 60));
    EXPECT_EQ(Tongue()->localPosition().y, frog->TongueRestY());
}

TEST_F(FrogGalleryTest, TheTongueHidesOneMaskBelowItsTipOnEveryVisit) {
    const float h = frog->ShootSpeed() * ZovFrogGun::kExtendTime;
    // The hidden place is saved with the location. If each load lowered the tongue by h from where
    // it was saved, a later visit would find it at -2h instead of -h.
    for (int visit = 0; visit < 2; ++visit) {
        Revisit("ferla5_nightclub");
        frog = Get<ZovFrogGun>("FrogGallery/Frog");
        ASSERT_TRUE(frog);
        EXPECT_NEAR(Tongue()->localPosition().y, -h, 1e-4) << "the saved hidden place is not lowered again";
    }
}

TEST_F(FrogGalleryTest, TheFrogFollowsTheFingerButNeverLeavesTheLimitsAndShootsWhenLetGo) {
    Node* frogNode = Prop("FrogGallery/Frog");
    const float y = frogNode->localPosition().y;
    // The finger goes far beyond the limit while the frog stops at it exactly, and its height must
    // not change.
    DragTo(frogNode, 8.0f, frogNode->position().y);
    EXPECT_FLOAT_EQ(frogNode->localPosition().x, machine->m_rightLimit->localPosition().x);
    EXPECT_FLOAT_EQ(frogNode->localPosition().y, y);
    EXPECT_FALSE(frog->IsDragging());
    // Letting go shot the tongue; it is back within the 40 frames the drag waits.
    ASSERT_TRUE(RunUntil([&] { return frog->CanDrag(); }, 60));
    DragTo(frogNode, -8.0f, frogNode->position().y);
    EXPECT_FLOAT_EQ(frogNode->localPosition().x, machine->m_leftLimit->localPosition().x);
    // A drag is refused while the tongue is out.
    Run(1);
    const float x = frogNode->localPosition().x;
    // The check is made only if the tongue is still out, since the drag's own waiting frames may
    // already have brought it back.
    if (!frog->CanDrag()) {
        DragTo(frogNode, 0.0f, frogNode->position().y);
        EXPECT_FLOAT_EQ(frogNode->localPosition().x, x);
    }
}

TEST_F(FrogGalleryTest, ATargetCountsAHitWithinItsRadiusOrUpThroughItsColumn) {
    ZovFrogTarget* t = targets[0];
    const platform::Vector3 c = t->m_hitBox->position();
    const float r = t->m_hitRadius;
    // A point hits inside the circle, edge included, or in the column above it that is as wide as
    // the circle. So (0.7r, -0.7r) hits at a distance of about 0.99r, and two units up 0.9r hits
    // but r + 0.01 misses. The column does not reach downwards.
    struct Case {
        float dx, dy;
        bool hit;
    } cases[] = {
        {0, 0, true},          {r, 0, true},         {r * 0.7f, -r * 0.7f, true}, {0, -r - 0.01f, false},
        {r * 0.9f, 2.0f, true}, {r + 0.01f, 2.0f, false}, {r * 0.9f, -0.5f, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(t->IsCollide({c.x + k.dx, c.y + k.dy}), k.hit) << k.dx << "," << k.dy;
    t->Hit();
    EXPECT_FALSE(t->IsCollide({c.x, c.y})) << "a target that is down cannot be hit";
}

TEST_F(FrogGalleryTest, TheTongueKnocksOverTheTargetsAboveItWhichStandUpAboutThreeSecondsLater) {
    // Two targets overlapping right above the frog, the third away to the side.
    Node* frogNode = Prop("FrogGallery/Frog");
    const float fx = frogNode->localPosition().x;
    Prop("FrogGallery/Target1")->SetLocalPosition({fx - 0.2f, 1.55f, 0});
    Prop("FrogGallery/Target2")->SetLocalPosition({fx + 0.2f, 1.55f, 0});
    Prop("FrogGallery/Target3")->SetLocalPosition({fx + 1.5f, 1.55f, 0});
    int sound = 0;
    // The highest number of sounds playing at once is kept; two means that each fallen target
    // played its own.
    watches.push_back([&] { sound = std::max(sound, Sounding("arcade_correct")); });
    TapAt(frogNode);
    ASSERT_TRUE(RunUntil([&] { return targets[0]->IsFalling(); }, 30));
    EXPECT_TRUE(targets[1]->IsFalling()) << "both hit in the same step";
    EXPECT_FALSE(targets[2]->IsFalling());
    EXPECT_EQ(sound, 2);
    // One frame more than the 12 of the 0.2 s fall, so the tilt has reached its end.
    Run(13);
    EXPECT_NEAR(Tilt(targets[0]), -90, 0.5f) << "tipped over backwards in 0.2 s";
    // Down 2.7 s to 3.3 s, then 0.4 s up again.
    int frames = 13;
    while (targets[0]->IsFalling() && frames < 400) {
        Run(1);
        ++frames;
    }
    // The fall of 0.2 s, the time down and the 0.4 s rise add up to between 3.3 s and 3.9 s, or
    // 198 to 234 frames, with a small margin on both sides.
    EXPECT_GE(frames, static_cast<int>(3.3f * 60) - 2);
    EXPECT_LE(frames, static_cast<int>(3.9f * 60) + 4);
    EXPECT_NEAR(Tilt(targets[0]), 0, 0.01f);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(FrogGalleryTest, TargetsWalkFacingTheirWayAndTurnOnceAtALimit) {
    ZovFrogTarget* t = targets[0];
    Node* node = t->Owner()->node();
    const int dir = t->Direction();
    EXPECT_EQ(node->localScale().x, static_cast<float>(dir));
    const float x0 = node->localPosition().x;
    Run(30);
    // At half a unit a second, 30 frames move the target about a quarter of a unit, with the sign
    // of its direction.
    EXPECT_NEAR(node->localPosition().x - x0, 0.5f * dir * 30 * rides_testing::kDt, 0.02f);
    // Put it just past the limit it walks towards.
    const float limit = (dir < 0 ? machine->m_leftLimit : machine->m_rightLimit)->localPosition().x;
    node->SetLocalPosition({limit + dir * 0.01f, node->localPosition().y, 0});
    Run(1);
    EXPECT_TRUE(t->IsSwapping());
    const float xs = node->localPosition().x;
    Run(24);
    EXPECT_NEAR(node->localScale().x, 0, 0.1f) << "half way through the 0.8 s turn";
    EXPECT_EQ(node->localPosition().x, xs) << "no walking while turning";
    ASSERT_TRUE(RunUntil([&] { return !t->IsSwapping(); }, 40));
    EXPECT_EQ(t->Direction(), -dir);
    // The target starts back from 0.01 outside the limit, where a test of position alone would
    // turn it again. Only walking towards the limit may start a turn.
    Run(60);
    EXPECT_FALSE(t->IsSwapping()) << "walking back inside the limits, it never turns";
    EXPECT_EQ(node->localScale().x, static_cast<float>(-dir));
}

}  // namespace
