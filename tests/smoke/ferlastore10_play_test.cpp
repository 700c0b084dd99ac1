// The skate park and the road cabinet as a child plays them: skates dropped on the rink hop on
// and ride round, in front of and behind the scenery; the lever stops and starts the rink; the
// clock swings; held, the cabinet drives and a sideways drag steers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "props/rides/zov_path_mover.h"
#include "props/rides/zov_path_track.h"
#include "props/rides/zov_path_track_sortable.h"
#include "props/rides/zov_racing_arcade_controller.h"
#include "props/rides/zov_racing_arcade_drag.h"
#include "props/rides/zov_roller.h"
#include "props/rides/zov_track_toggle.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

class SkateParkPlayTest : public rides_testing::RidesLocationTest {
protected:
    Node* Deep(const std::string& name) {
        Node* group = Prop("");
        return group ? group->FindDeep(name) : nullptr;
    }
    ZovRoller* Skates() {
        Node* n = Deep("fs10Skates1");
        return n ? n->GetComponent<ZovRoller>() : nullptr;
    }
    bool Riding() {
        ZovRoller* r = Skates();
        return r && r->IsInTrack() && !r->IsSticking() && r->ActiveMover() && r->ActiveMover()->m_enable;
    }
    // Like DragTo, but lets go without waiting for what follows the drop.
    void LetGoOnRink() {
        Node* node = Deep("fs10Skates1");
        auto screen = [](platform::Vector2 w) { return platform::Vector2{640 + 72 * w.x, 360 + 72 * w.y}; };
        platform::Vector2 finger{node->position().x, node->position().y};
        const platform::Vector2 start = finger, to{-2.6f, -1.6f};
        platform::Input::Of(app).PointerDown(0, screen(finger));
        Run(1);
        for (int i = 1; i <= 20; ++i) {
            finger = start + (to - start) * (i / 20.0f);
            platform::Input::Of(app).PointerMove(0, screen(finger));
            Run(1);
        }
        Run(20);
        platform::Input::Of(app).PointerUp(0, screen(finger));
        Run(1);
    }
    void DropOnRink() {
        DragTo(Deep("fs10Skates1"), -2.6f, -1.6f);
        ASSERT_TRUE(RunUntil([this] { return Riding(); }, 120));
    }
};

TEST_F(SkateParkPlayTest, SkatesDroppedOnTheRinkRideRoundPastTheSceneryAndLeaveWhenPickedUp) {
    Open("ferlastore10");
    ASSERT_TRUE(Skates());
    DropOnRink();
    ZovRoller* skates = Skates();
    Node* moverNode = skates->ActiveMover()->node();
    EXPECT_EQ(moverNode->name(), "Mover_fs10Skates1");
    EXPECT_EQ(moverNode->parent()->name(), "Riders");
    EXPECT_EQ(skates->node()->parent(), moverNode);
    EXPECT_EQ(skates->node()->localRotationZ(), 0);

    // Round the rink: the skates draw in front of the snowman on the near side, behind it far.
    auto* snowman = Deep("Snowman")->GetComponent<ZovPathTrackSortable>();
    auto* mine = moverNode->GetComponent<ZovPathTrackSortable>();
    std::set<bool> inFront;
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 60 * 14; ++i) {
        Run(1);
        inFront.insert(mine->SortIndex() > snowman->SortIndex());
        minX = std::min(minX, moverNode->position().x);
        maxX = std::max(maxX, moverNode->position().x);
    }
    EXPECT_EQ(inFront.size(), 2u);
    EXPECT_LT(minX, -4.5f);
    EXPECT_GT(maxX, -0.7f);

    // Picked up, the skates leave the track and their mover is gone.
    DragTo(Deep("fs10Skates1"), -7.2f, -3.2f);
    skates = Skates();
    EXPECT_FALSE(skates->IsInTrack());
    EXPECT_EQ(skates->ActiveMover(), nullptr);
    EXPECT_EQ(Deep("Mover_fs10Skates1"), nullptr);
    EXPECT_TRUE(Get<ZovPathTrack>("Rink")->Movers().empty());
    // And on again, on a new mover.
    DropOnRink();
    EXPECT_TRUE(Deep("Mover_fs10Skates1"));
}

TEST_F(SkateParkPlayTest, SkatesSavedMidHopComeBackOnTheirTrackAtTheHopsEnd) {
    Open("ferlastore10");
    LetGoOnRink();
    Run(5);
    ASSERT_TRUE(Skates()->IsInTrack());
    ASSERT_TRUE(Skates()->IsSticking());
    const std::string saved = Skates()->ComponentSave(nullptr, nullptr, false);
    EXPECT_NE(saved.find(R"(\"m_sticking\":1)"), std::string::npos) << saved;

    Revisit("ferlastore10");
    ZovRoller* skates = Skates();
    ASSERT_TRUE(skates);
    // The layout brought the mover back as a plain node; the skates put a real one in its place.
    ASSERT_TRUE(skates->ActiveMover());
    EXPECT_EQ(skates->node()->parent(), skates->ActiveMover()->node());
    EXPECT_EQ(skates->node()->parent()->name(), "Mover_fs10Skates1");
    EXPECT_TRUE(skates->IsInTrack());
    EXPECT_FALSE(skates->IsSticking());
    EXPECT_NEAR(skates->node()->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(skates->node()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(skates->node()->localScale().y, 1, 1e-4);
    ASSERT_EQ(Get<ZovPathTrack>("Rink")->Movers().size(), 1u);
    // And it rides on.
    Node* mover = skates->ActiveMover()->node();
    const float x = mover->position().x;
    Run(30);
    EXPECT_NE(mover->position().x, x);
    int named = 0;
    std::function<void(Node*)> count = [&](Node* n) {
        if (n->name() == "Mover_fs10Skates1") ++named;
        for (int i = 0; i < n->childCount(); ++i) count(n->GetChild(i));
    };
    count(Prop(""));
    EXPECT_EQ(named, 1);
}

TEST_F(SkateParkPlayTest, TheLeverStopsTheRinkAndStartsItAgainAndTheClockSwings) {
    Open("ferlastore10");
    DropOnRink();
    auto* rink = Get<ZovPathTrack>("Rink");
    Node* moverNode = Skates()->ActiveMover()->node();
    TapAt(Prop("RinkSwitch/TapArea"));
    Run(70);
    EXPECT_EQ(rink->SpeedModifier(), 0);
    const float x = moverNode->position().x, y = moverNode->position().y;
    Run(60);
    EXPECT_EQ(moverNode->position().x, x);
    EXPECT_EQ(moverNode->position().y, y);
    TapAt(Prop("RinkSwitch/TapArea"));
    Run(70);
    EXPECT_EQ(rink->SpeedModifier(), 1);
    EXPECT_NE(moverNode->position().x, x);

    Node* pendulum = Prop("Clock/Pendulum");
    std::set<int> sides;
    for (int i = 0; i < 240; ++i) {
        Run(1);
        float z = pendulum->localRotationZ();
        if (z > 180) z -= 360;
        if (std::abs(z) > 5) sides.insert(z > 0 ? 1 : -1);
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(SkateParkPlayTest, HoldingTheCabinetDrivesTheRoadAndDraggingSteers) {
    Open("ferla5_nightclub");
    auto* cabinet = Get<ZovRacingArcadeController>("RacingCabinet");
    auto* steering = Get<ZovRacingArcadeDrag>("RacingCabinet");
    ASSERT_TRUE(cabinet && steering);
    Node* hint = Prop("RacingCabinet/Hint");
    Node* car = Prop("RacingCabinet/Screen/Car");
    Node* wheel = Prop("RacingCabinet/Wheel");
    EXPECT_TRUE(hint->activeSelf());
    // Held on the cabinet's left half (the camera starts at the hall's middle), so that the drag
    // to the right stays on it and clear of the side panel's tab.
    const float left = cabinet->node()->position().x - 1.5f;
    const platform::Vector2 px{640 + 72 * left, 360 + 72 * -0.4f};
    platform::Input::Of(app).PointerDown(0, px);
    Run(60);
    EXPECT_FALSE(hint->activeSelf());
    ASSERT_FALSE(cabinet->Backgrounds().empty());
    EXPECT_GT(cabinet->Backgrounds().front().ctr, 0);
    for (int i = 1; i <= 20; ++i) {
        platform::Input::Of(app).PointerMove(0, {px.x + 12.0f * i, px.y});
        Run(1);
    }
    Run(30);
    EXPECT_GT(steering->Steering(), 0.3f);
    EXPECT_GT(car->localPosition().x, 0.1f);
    float z = wheel->localRotationZ();
    if (z > 180) z -= 360;
    EXPECT_LT(z, -50);
    platform::Input::Of(app).PointerUp(0, {px.x + 240.0f, px.y});
    Run(90);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(steering->Steering(), 0);
}

}  // namespace
