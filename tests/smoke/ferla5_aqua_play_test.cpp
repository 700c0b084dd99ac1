// The aquarium played by touch, as a child new to it would: fish swim in the tank and follow a
// drop into the pool, the blinking button sends the dolphins leaping, the rod pulls up a catch
// that can be taken off, and a second hook knocks the first off the line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "play/physics/water/zov_fish.h"
#include "props/nature/zov_blinking_button.h"
#include "props/nature/zov_dolphin.h"
#include "props/nature/zov_fishing_rod.h"
#include "props/nature/zov_pool_show.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Plays the aquarium through simulated touches, each test seeding the random generator, opening
// the location and then alternating drags or taps with runs of frames until the props reach the
// expected state. State that changes at once is checked straight after the touch, while slower
// changes get a bounded wait. Every test ends by going through the log.
class AquariumPlayTest : public rides_testing::RidesLocationTest {
protected:
    // The rod's wait for a bite is long enough for the first-start notice to come up over it.
    void SetUp() override {
        platform::FileSystem::SetPersistentDataPath(data.path());
        testing_support::AcceptPrivacyNotice();
    }
    // Gives null both when no such node exists and when it lacks the component, so one assert on
    // the result covers both.
    template <class T>
    T* On(const std::string& name) {
        Node* n = Anywhere(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Reads the whole log so far, so it belongs at the end of a test. An error fails twice: once
    // in the count, once with its text.
    void NoWarnings() {
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
    }
};

TEST_F(AquariumPlayTest, FishSwimInTheTankAndADropIntoThePoolTakesThemThere) {
    // Seeded before opening, so that random draws made during loading also repeat from run to run.
    platform::Random::InitState(5);
    Open("ferla5_aqua");
    Node* tankWater = Prop("Tank/DeepWaterPlaceColliderPart");
    Node* fish = Anywhere("f5aqFish1");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->parent(), tankWater);
    auto* swimmer = fish->GetComponent<ZovFish>();
    ASSERT_TRUE(swimmer->DeepWaterArea());
    // Local x leaves out any movement of the tank itself. A shift of more than 0.1 either way
    // counts: from 2.0, both 2.11 and 1.89 pass.
    const float x = fish->localPosition().x;
    ASSERT_TRUE(RunUntil([&] { return std::abs(fish->localPosition().x - x) > 0.1f; }, 600)) << "it swims";

    DragTo(fish, -1.6f, -2.6f);
    EXPECT_EQ(fish->parent(), Prop("Floor/Parts/FloorSurfaceCol"))
        << "dropped beside the water it lies on the floor, not under " << fish->parent()->name();
    EXPECT_EQ(swimmer->DeepWaterArea(), nullptr);
    EXPECT_EQ(swimmer->Phase(), 0.0f);
    // Read after the drop, because the new parent changes what local x is measured from. The later
    // comparison is exact, so even a tiny drift fails.
    const float still = fish->localPosition().x;
    Run(120);
    EXPECT_EQ(fish->localPosition().x, still) << "out of water it keeps still";

    Node* pool = Prop("Pool/DeepWaterPlaceColliderPart");
    DragTo(fish, pool->position().x + 1.5f, pool->position().y);
    EXPECT_EQ(fish->parent(), pool);
    EXPECT_EQ(swimmer->DeepWaterArea(), pool->GetComponent<platform::BoxCollider2D>());
    Run(60);
    EXPECT_TRUE(swimmer->Enabled()) << "swimming once stuck";
    NoWarnings();
}

TEST_F(AquariumPlayTest, TheBlinkingButtonSendsTheDolphinsLeapingWithSplashesAndWaves) {
    platform::Random::InitState(7);
    Open("ferla5_aqua");
    auto* button = Get<ZovBlinkingButton>("ShowButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsOn()) << "both dolphins are ready";
    auto* flip = On<ZovDolphin>("f5aqDolphin1");
    auto* flop = On<ZovDolphin>("f5aqDolphin2");
    ASSERT_TRUE(flip && flop);
    EXPECT_EQ(flip->PoolShow(), Get<ZovPoolShow>("Pool"));

    Hold(Prop("ShowButton/TapArea"), 2);
    EXPECT_FALSE(button->IsOn()) << "dark while the dolphins jump";
    bool waved = false, leapt = false;
    // Leaps and waves are passing states that are over by the time the wait ends, so each flag
    // latches once seen.
    watches.push_back([&] {
        leapt = leapt || flip->IsAttract();
        waved = waved || Anywhere("wave_f5aqDolphin1") != nullptr;
    });
    ASSERT_TRUE(RunUntil([&] { return flip->CanAttract() && flop->CanAttract(); }, 900));
    // The watch holds references to this test's locals and must not outlive them.
    watches.clear();
    EXPECT_TRUE(leapt);
    EXPECT_TRUE(waved);
    Run(30);
    EXPECT_EQ(Anywhere("wave_f5aqDolphin1"), nullptr) << "the waves are gone";
    EXPECT_TRUE(button->IsOn()) << "blinking again once both are ready";
    NoWarnings();
}

TEST_F(AquariumPlayTest, TheRodPullsUpACatchThatCanBeTakenOffAndANewHookKnocksTheOldOneOff) {
    platform::Random::InitState(9);
    Open("ferla5_aqua");
    auto* rod = Get<ZovFishingRod>("FishingRod");
    ASSERT_TRUE(rod);
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("FishingRod"), {"tw_begin_grab", "tw_begin_pull", "tw_pulled", "tw_refresh"}));
    EXPECT_EQ(rod->CurrentHook(), Anywhere("f5aqHook1")->GetComponent<ZovObject>());
    TapAt(Prop("FishingRod/Parts/TapArea"));
    EXPECT_FALSE(rod->CaughtSomething()) << "no bite yet";
    ASSERT_TRUE(RunUntil([&] { return rod->CanTap(); }, 9 * 60));
    TapAt(Prop("FishingRod/Parts/TapArea"));
    EXPECT_TRUE(rod->CaughtSomething());
    // The rod reports a catch right at the tap, but the caught object is available only later,
    // hence the separate wait.
    ASSERT_TRUE(RunUntil([&] { return rod->CurrentCaught() != nullptr; }, 120));
    Node* caught = rod->CurrentCaught()->node();
    EXPECT_EQ(caught->parent(), Prop("FishingRod/CaughtPlaceColliderPart"));
    Run(30);

    const platform::Vector3 hung = caught->position();
    DragTo(caught, -2.3f, -2.6f);
    EXPECT_EQ(rod->CurrentCaught(), nullptr) << "taken off the line from " << hung.x << ", " << hung.y << "; now under "
                                             << caught->parent()->name() << " at " << caught->position().x << ", "
                                             << caught->position().y;
    // Taking the catch off clears the current catch at once, while this flag stays set until the
    // line is back. The hook is swapped only after that.
    ASSERT_TRUE(RunUntil([&] { return !rod->CaughtSomething(); }, 120)) << "the line goes back into the water";

    Node* oldHook = Anywhere("f5aqHook1");
    Node* newHook = Anywhere("f5aqHook2");
    Node* hookPlace = Prop("FishingRod/HookPlaceColliderPart");
    DragTo(newHook, hookPlace->position().x, hookPlace->position().y);
    EXPECT_EQ(newHook->parent(), hookPlace);
    EXPECT_EQ(rod->CurrentHook(), newHook->GetComponent<ZovObject>());
    // Checks only that the old hook has left the place, not where it lands.
    EXPECT_NE(oldHook->parent(), hookPlace) << "the old hook hops off";
    // Leaves time for the hop to play out, so that warnings logged during it are still caught
    // below.
    Run(120);
    NoWarnings();
}

}  // namespace
