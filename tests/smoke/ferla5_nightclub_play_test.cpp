// The arcade hall played by touch only, as a child new to it would: a coin from the floor into
// the claw crane, a steer and a grab that wins a prize, and a frog shot at the gallery.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "props/rides/zov_claw_game_machine.h"
#include "props/rides/zov_frog_target.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

class NightclubPlayTest : public rides_testing::RidesLocationTest {};

TEST_F(NightclubPlayTest, ACoinWinsAPrizeFromTheClawAndTheFrogKnocksATargetOver) {
    platform::Random::InitState(3);
    Open("ferla5_nightclub");
    auto* claw = Get<ZovClawGameMachine>("ClawMachine");
    ASSERT_TRUE(claw);
    Node* slot = Prop("ClawMachine/GameSlot");
    DragTo(Anywhere("f5ngCoin1"), slot->position().x, slot->position().y);
    ASSERT_TRUE(claw->IsOn());

    // The bunny lies right of the chute: steer right until the claw is over it, then grab.
    Node* bunny = Anywhere("f5ngPrizeBunny");
    Node* pick = Prop("ClawMachine/Claw/Hook/PickRegion");
    const platform::Vector3 right = Prop("ClawMachine/RightButton")->position();
    const platform::Vector2 px{640 + 72 * right.x, 360 + 72 * right.y};
    platform::Input::Of(app).PointerDown(0, px);
    ASSERT_TRUE(RunUntil([&] { return pick->position().x >= bunny->position().x - 0.1f; }, 120));
    platform::Input::Of(app).PointerUp(0, px);
    Run(1);
    Hold(Prop("ClawMachine/PickButton"), 2);
    ASSERT_TRUE(RunUntil([&] { return claw->PickedPrize() != nullptr; }, 200));
    Node* won = claw->PickedPrize()->node();
    ASSERT_TRUE(RunUntil([&] { return won->parent() == Prop("PrizeShelf/Parts/PrizeShelfSurfaceCol"); }, 600));
    Run(160);

    // The prize can be taken off the shelf and put on the floor.
    DragTo(won, -3.8f, -3.0f);
    EXPECT_EQ(won->parent(), Prop("Floor/Parts/FloorSurfaceCol"));

    // The frog slides under a target and lets go: the tongue knocks it over.
    auto* target = Get<ZovFrogTarget>("FrogGallery/Target2");
    Node* frog = Prop("FrogGallery/Frog");
    bool knocked = false;
    watches.push_back([&] { knocked = knocked || target->IsFalling(); });
    // The targets walk while the frog is carried: a child tries again until the tongue lands.
    for (int attempt = 0; attempt < 5 && !knocked; ++attempt) {
        DragTo(frog, target->m_hitBox->position().x, frog->position().y);
        Run(30);
    }
    EXPECT_TRUE(knocked);

    const std::string wonName = won->name();
    watches.clear();
    Revisit("ferla5_nightclub");
    EXPECT_EQ(Anywhere(wonName)->parent(), Prop("Floor/Parts/FloorSurfaceCol"));
    EXPECT_TRUE(Get<ZovClawGameMachine>("ClawMachine")->IsOn()) << "the coin stayed in the slot";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
