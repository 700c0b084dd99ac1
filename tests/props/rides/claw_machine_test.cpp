// The arcade hall's claw crane as a child plays it: a coin in the slot switches it on, the
// buttons steer and drop the claw, and a won prize falls down the chute onto the shelf.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/rides/zov_claw_button.h"
#include "props/rides/zov_claw_game_machine.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

class ClawMachineTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        Open("ferla5_nightclub");
        Bind();
    }
    void Bind() {
        claw = Get<ZovClawGameMachine>("ClawMachine");
        ASSERT_TRUE(claw);
    }
    Node* Coin(int i) { return Anywhere("f5ngCoin" + std::to_string(i)); }
    Node* Slot() { return Prop("ClawMachine/GameSlot"); }
    void InsertCoin(int i) {
        DragTo(Coin(i), Slot()->position().x, Slot()->position().y);
    }
    void Down(Node* node) {
        const platform::Vector3 p = node->position();
        platform::Input::Of(app).PointerDown(0, {640 + 72 * p.x, 360 + 72 * p.y});
        Run(1);
    }
    void Up(Node* node) {
        const platform::Vector3 p = node->position();
        platform::Input::Of(app).PointerUp(0, {640 + 72 * p.x, 360 + 72 * p.y});
        Run(1);
    }
    float ClawX() { return Prop("ClawMachine/Claw")->localPosition().x; }
    float Alpha(int light) { return claw->m_lights[light].m_renderer[0]->color().a; }
    void ExpectNoWarnings() {
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
    }

    ZovClawGameMachine* claw = nullptr;
};

TEST_F(ClawMachineTest, TheMachineIsAuthoredWithItsTweensAndStartsOffWithoutACoin) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("ClawMachine"), {"tw_pick", "tw_grab", "tw_return", "tw_release"}));
    EXPECT_FALSE(claw->IsOn());
    EXPECT_FALSE(Prop("ClawMachine/Parts/OnLamp")->activeSelf());
    EXPECT_EQ(claw->Prizes().size(), 3u);
    for (size_t i = 0; i < claw->m_lights.size(); ++i) EXPECT_EQ(Alpha(static_cast<int>(i)), 0) << i;
    ExpectNoWarnings();
}

TEST_F(ClawMachineTest, ACoinSettlesIntoTheSlotAndSwitchesTheMachineOnOnce) {
    int onSounds = 0;
    bool was = false;
    watches.push_back([&] {
        const bool now = Sounding("machine_on") > 0;
        if (now && !was) ++onSounds;
        was = now;
    });
    InsertCoin(1);
    Node* coin = Coin(1);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->parent(), Slot());
    EXPECT_NEAR(coin->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(coin->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(coin->localScale().x, 1, 1e-4);
    EXPECT_TRUE(claw->IsOn());
    EXPECT_TRUE(Prop("ClawMachine/Parts/OnLamp")->activeSelf());
    EXPECT_EQ(onSounds, 1);

    // A second coin into the running machine settles without a sound.
    InsertCoin(2);
    EXPECT_EQ(Coin(2)->parent(), Slot());
    EXPECT_EQ(claw->CoinsInSlot(), 2);
    EXPECT_EQ(onSounds, 1);
    ExpectNoWarnings();
}

TEST_F(ClawMachineTest, ASavedCoinStartsTheMachineOnWithItsLightsChasingAndNoSound) {
    InsertCoin(1);
    ASSERT_TRUE(claw->IsOn());
    Revisit("ferla5_nightclub");
    Bind();
    EXPECT_EQ(Coin(1)->parent(), Slot());
    EXPECT_TRUE(claw->IsOn());
    EXPECT_EQ(Sounding("machine_on"), 0);
    // The lights came on without the start offset: light i first blinks i seconds in.
    for (size_t i = 0; i < claw->m_lights.size(); ++i) {
        EXPECT_TRUE(claw->m_lights[i].m_turnOn);
        EXPECT_TRUE(claw->m_lights[i].m_animated);
    }
    // Light 0 flips at once, light 1 a second in.
    EXPECT_EQ(Alpha(0), 0);
    EXPECT_EQ(Alpha(1), 1);
}

TEST_F(ClawMachineTest, TheLightsChaseInOppositePhaseAndRunTenTimesFasterAfterAWin) {
    InsertCoin(1);
    // Switched on with the 0.8 s offset: light 0 flips 0.8 s in, light 1 at 1.8 s, then each
    // every second.
    claw->TurnMachine(false);
    Run(10);
    claw->TurnMachine(true);
    auto& l = claw->m_lights;
    Run(30);  // 0.5 s
    EXPECT_FALSE(l[0].m_toggled);
    Run(24);  // 0.9 s
    EXPECT_TRUE(l[0].m_toggled);
    EXPECT_FALSE(l[1].m_toggled);
    Run(60);  // 1.9 s
    EXPECT_FALSE(l[0].m_toggled);
    EXPECT_TRUE(l[1].m_toggled);
    EXPECT_NE(l[0].m_toggled, l[1].m_toggled) << "neighbours blink in opposite phase";
    Run(4);
    // A toggled light fades out in 0.1 s.
    EXPECT_EQ(Alpha(1), 0);
    EXPECT_EQ(Alpha(0), 1);
    for (const auto& light : l) EXPECT_EQ(light.m_speedMod, 1);
}

TEST_F(ClawMachineTest, AMoveButtonWhileOffOnlyClicksAndTheClawStaysPut) {
    const float x0 = ClawX();
    Down(Prop("ClawMachine/LeftButton"));
    EXPECT_EQ(Sounding("button"), 1);
    Run(30);
    EXPECT_EQ(claw->Direction(), 0);
    EXPECT_EQ(Sounding("machine_move"), 0);
    Up(Prop("ClawMachine/LeftButton"));
    EXPECT_EQ(ClawX(), x0);
}

TEST_F(ClawMachineTest, TheClawMovesAtTwoUnitsASecondWhileHeldAndStopsAtItsLimits) {
    InsertCoin(1);
    Node* left = Prop("ClawMachine/LeftButton");
    const float x0 = ClawX();
    Down(left);
    EXPECT_EQ(claw->Direction(), -1);
    EXPECT_GT(Sounding("machine_move"), 0);
    // The press sank the button's parts.
    EXPECT_FLOAT_EQ(Prop("ClawMachine/LeftButton/Parts")->localScale().y, 0.7f);
    Run(15);
    EXPECT_NEAR(ClawX(), x0 - 2 * 16 * rides_testing::kDt, 1e-3);
    Run(120);
    EXPECT_FLOAT_EQ(ClawX(), claw->m_leftLimit->localPosition().x);
    Up(left);
    EXPECT_EQ(claw->Direction(), 0);
    EXPECT_EQ(Sounding("machine_move"), 0);
    EXPECT_FLOAT_EQ(Prop("ClawMachine/LeftButton/Parts")->localScale().y, 1.0f);
    Hold(Prop("ClawMachine/RightButton"), 200);
    EXPECT_FLOAT_EQ(ClawX(), claw->m_rightLimit->localPosition().x);
    EXPECT_EQ(Prop("ClawMachine/Claw")->localPosition().z, 0);
}

TEST_F(ClawMachineTest, AReleaseTakesBackOnlyItsOwnPressAndTurningOffForgetsHeldPresses) {
    ZovClawButton* left = Get<ZovClawButton>("ClawMachine/LeftButton");
    ZovClawButton* right = Get<ZovClawButton>("ClawMachine/RightButton");
    // Pressed while off, released once on: the release must not steer the claw.
    left->OnStartPress();
    InsertCoin(1);
    left->OnReleasePress();
    EXPECT_EQ(claw->Direction(), 0);
    // Both held cancel out.
    left->OnStartPress();
    right->OnStartPress();
    EXPECT_EQ(claw->Direction(), 0);
    right->OnReleasePress();
    EXPECT_EQ(claw->Direction(), -1);
    // The coin goes: the held press is forgotten, so the claw does not drift later.
    claw->TurnMachine(false);
    EXPECT_EQ(claw->Direction(), 0);
    EXPECT_EQ(Sounding("machine_move"), 0);
    claw->TurnMachine(true);
    left->OnReleasePress();
    EXPECT_EQ(claw->Direction(), 0);
    const float x = ClawX();
    Run(30);
    EXPECT_EQ(ClawX(), x);
}

TEST_F(ClawMachineTest, AGrabCarriesAPrizeInReachToTheChuteAndOntoTheShelf) {
    InsertCoin(1);
    // The machine on a half-unit grid so that reach is exact: the claw at 0 is at x -5.5.
    Prop("ClawMachine")->SetLocalPosition({-5.5f, -0.4f, 0});
    Prop("ClawMachine/Claw")->SetLocalPosition({0, 2.2f, 0});
    Node* pool = Prop("ClawMachine/PrizePool");
    std::vector<Node*> prizes;
    for (const auto& p : claw->Prizes()) prizes.push_back(p->node());
    ASSERT_EQ(prizes.size(), 3u);
    prizes[0]->SetLocalPosition({0.5f, 0.3f, 0});      // exactly 0.5 away: in reach
    prizes[1]->SetLocalPosition({-0.5001f, 0.3f, 0});  // just out of reach
    prizes[2]->SetLocalPosition({1.0f, 0.3f, 0});
    platform::Random::InitState(7);
    trace.clear();
    Trace("claw", [this] { return &claw->Owner()->Tweener(); });
    Hold(Prop("ClawMachine/PickButton"), 3);
    EXPECT_TRUE(claw->IsPicking());
    // A move button during the grab does not move the claw.
    Hold(Prop("ClawMachine/LeftButton"), 10);
    EXPECT_EQ(ClawX(), 0);
    ASSERT_TRUE(RunUntil([&] { return claw->PickedPrize() != nullptr; }, 200));
    EXPECT_EQ(claw->PickedPrize()->node(), prizes[0]);
    EXPECT_EQ(prizes[0]->parent(), Prop("ClawMachine/Claw/Hook/PickRegion"));
    // The claw in the middle returns in its 0.1 s floor.
    ASSERT_TRUE(RunUntil([&] { return !claw->IsPicking(); }, 400));
    EXPECT_EQ((std::vector<std::string>{"claw+tw_pick", "claw+tw_grab", "claw+tw_return", "claw+tw_release"}), trace);
    ASSERT_TRUE(RunUntil([&] { return prizes[0]->parent() != Prop("ClawMachine/Claw/Hook/PickRegion") &&
                                      prizes[0]->parent() != Prop("ClawMachine/DropRegion"); }, 200));
    EXPECT_EQ(prizes[0]->parent(), Prop("PrizeShelf/Parts/PrizeShelfSurfaceCol"));
    EXPECT_EQ(claw->Prizes().size(), 2u);
    EXPECT_EQ(claw->PickedPrize(), nullptr);
    for (const auto& light : claw->m_lights) EXPECT_EQ(light.m_speedMod, 10);
    Run(160);
    for (const auto& light : claw->m_lights) EXPECT_EQ(light.m_speedMod, 1);
    EXPECT_EQ(prizes[1]->parent(), pool);
    ExpectNoWarnings();
}

TEST_F(ClawMachineTest, TheReturnTakesHalfASecondPerUnitAndAnEmptyGrabComesBackEmpty) {
    InsertCoin(1);
    // No prize anywhere near the far left.
    for (const auto& p : claw->Prizes()) p->node()->SetLocalPosition({1.0f, 0.3f, 0});
    Prop("ClawMachine/Claw")->SetLocalPosition({-1.0f, 2.2f, 0});
    Hold(Prop("ClawMachine/PickButton"), 1);
    // 0.9 s down, 0.3 s closing, 0.9 s up, then 0.5 s back to the middle.
    ASSERT_TRUE(RunUntil([&] { return ClawX() > -1.0f; }, 300));
    int frames = 0;
    while (ClawX() < 0 && frames < 120) {
        Run(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    ASSERT_TRUE(RunUntil([&] { return !claw->IsPicking(); }, 100));
    EXPECT_EQ(claw->PickedPrize(), nullptr);
    EXPECT_EQ(claw->Prizes().size(), 3u);
}

TEST_F(ClawMachineTest, APrizeSavedAtTheClawOrInTheChuteIsOnTheShelfNextTime) {
    InsertCoin(1);
    Prop("ClawMachine/Claw")->SetLocalPosition({0, 2.2f, 0});
    for (const auto& p : claw->Prizes()) p->node()->SetLocalPosition({0.2f, 0.3f, 0});
    Hold(Prop("ClawMachine/PickButton"), 1);
    ASSERT_TRUE(RunUntil([&] { return claw->PickedPrize() != nullptr; }, 200));
    const std::string won = claw->PickedPrize()->node()->name();
    Revisit("ferla5_nightclub");
    Bind();
    Node* prize = Anywhere(won);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->parent(), Prop("PrizeShelf/Parts/PrizeShelfSurfaceCol"));
    EXPECT_EQ(claw->Prizes().size(), 2u);
    EXPECT_FALSE(claw->IsPicking());
}

TEST_F(ClawMachineTest, TakingTheLastCoinOutStopsTheGameAndAbortsAGrab) {
    InsertCoin(1);
    InsertCoin(2);
    Prop("ClawMachine/Claw")->SetLocalPosition({0, 2.2f, 0});
    for (const auto& p : claw->Prizes()) p->node()->SetLocalPosition({0.2f, 0.3f, 0});
    // One coin out of two (the one on top): the machine plays on.
    DragTo(Coin(2), -2.0f, -3.0f);
    ASSERT_EQ(claw->CoinsInSlot(), 1);
    EXPECT_TRUE(claw->IsOn());
    Node* last = Coin(1)->parent() == Slot() ? Coin(1) : Coin(2);
    Hold(Prop("ClawMachine/PickButton"), 1);
    ASSERT_TRUE(RunUntil([&] { return claw->PickedPrize() != nullptr; }, 200));
    ZovObject* held = claw->PickedPrize();
    DragTo(last, -2.6f, -3.0f);
    EXPECT_EQ(claw->CoinsInSlot(), 0);
    EXPECT_FALSE(claw->IsOn());
    EXPECT_FALSE(claw->IsPicking());
    EXPECT_EQ(claw->PickedPrize(), nullptr);
    EXPECT_EQ(held->node()->parent(), Prop("PrizeShelf/Parts/PrizeShelfSurfaceCol"));
    for (const auto& light : claw->m_lights) {
        EXPECT_FALSE(light.m_turnOn);
        EXPECT_EQ(light.m_speedMod, 1);
    }
    // The old grab's tweens end and nothing more happens.
    Run(200);
    EXPECT_FALSE(claw->IsPicking());
    EXPECT_EQ(Sounding("machine_move"), 0);
    ExpectNoWarnings();
}

TEST_F(ClawMachineTest, ThePickButtonGrabsOnlyAPrizeStillInThePool) {
    InsertCoin(1);
    Prop("ClawMachine/Claw")->SetLocalPosition({0, 2.2f, 0});
    auto prizes = claw->Prizes();
    for (const auto& p : prizes) p->node()->SetLocalPosition({3.0f, 0.3f, 0});
    // The one in reach was dragged out to the floor, right under the claw's column.
    Node* taken = prizes[0]->node();
    taken->SetLocalPosition({0, 0.3f, 0});
    DragTo(taken, -5.4f, -3.2f);
    Node* where = taken->parent();
    ASSERT_NE(where, Prop("ClawMachine/PrizePool"));
    ASSERT_LE(std::fabs(taken->position().x - Prop("ClawMachine/Claw/Hook/PickRegion")->position().x), 0.5f);
    bool grabbed = false;
    watches.push_back([&] { grabbed = grabbed || claw->PickedPrize() != nullptr; });
    Hold(Prop("ClawMachine/PickButton"), 1);
    ASSERT_TRUE(RunUntil([&] { return !claw->IsPicking(); }, 400));
    Run(60);
    EXPECT_FALSE(grabbed);
    EXPECT_EQ(taken->parent(), where);
}

}  // namespace
