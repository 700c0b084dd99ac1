// The café's wings played as a child plays them, through the real App loop with injected
// touches: batter poured into the waffle iron and a tap bake a waffle that takes a topping and a
// sauce; a jar tipped into the candy machine colours its cloud and the button spins candy of that
// colour onto the stick; the café is then left and found again as it was left.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "platform/particles/particle_system.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_cotton_candy_machine.h"
#include "props/food/zov_waffle_base.h"
#include "props/food/zov_waffle_machine.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kCafe = "ferlastore3";

class CafeWafflesCandyPlayTest : public LocationPlayTest {
protected:
    void Return() { ASSERT_TRUE(AwayAndBack(kCafe)); }
};

TEST_F(CafeWafflesCandyPlayTest, BatterAndATapBakeAWaffleThatTakesAToppingAndASauce) {
    Open(kCafe);
    ScrollTo(-18.1f);
    auto* iron = On<ZovWaffleMachine>(Prop("fs3WaffleIron"));
    ASSERT_TRUE(iron);
    DragTo(Anywhere("fs3BatterPitcher"), -24.4f, -0.4f - kLift, 70);  // held over the iron
    Run(10);
    EXPECT_TRUE(iron->IsFilled());
    ASSERT_EQ(iron->Waiting().size(), 1u);
    ZovObject* waffle = iron->Waiting()[0].Get();
    EXPECT_LT(waffle->node()->position().y, -10) << "the waiting waffle is out of sight";

    TapWorld(-24.4f, -1.2f);
    Run(150);
    EXPECT_FALSE(iron->IsBusy());
    EXPECT_EQ(ParentName(waffle->node()), "WaffleOutCol");

    auto* food = waffle->ComponentSystem().GetComponent<ZovWaffleBase>();
    DropAt(Anywhere("fs3ToppingBerry"), waffle->node()->position().x, waffle->node()->position().y + 0.3f);
    Run(30);
    EXPECT_TRUE(food->m_toppingData[0].m_isActive) << "the strawberry went on";
    EXPECT_EQ(food->m_toppingData[0].m_spriteRenderer->color().a, 1);
    DropAt(Anywhere("fs3ChocolateBottle"), waffle->node()->position().x, waffle->node()->position().y + 0.4f);
    Run(30);
    EXPECT_EQ(food->m_selectedSauce, 1);

    const std::string name = waffle->name();
    Return();
    Node* again = Anywhere(name);
    ASSERT_TRUE(again);
    auto* back = On<ZovWaffleBase>(again);
    EXPECT_EQ(back->m_selectedSauce, 1);
    EXPECT_TRUE(back->m_toppingData[0].m_isActive);
    EXPECT_EQ(back->m_toppingData[0].m_spriteRenderer->color().a, 1);
    EXPECT_EQ(back->m_toppingData[1].m_spriteRenderer->color().a, 0);
}

TEST_F(CafeWafflesCandyPlayTest, AJarColoursTheCloudAndTheButtonSpinsCandyOfThatColour) {
    Open(kCafe);
    ScrollTo(9.1f);
    auto* machine = On<ZovCottonCandyMachine>(Prop("fs3CottonCandyMachine"));
    ASSERT_TRUE(machine);
    TapWorld(12.5f, -1.65f);
    Run(30);
    EXPECT_FALSE(machine->IsBusy()) << "no sugar yet";

    DragTo(Anywhere("fs3SugarJarBlue"), 11.45f, -0.2f - kLift, 30);
    Run(30);
    EXPECT_EQ(machine->m_candyIndex, 2);
    EXPECT_EQ(Prop("fs3CottonCandyMachine/SugarCloud")->GetComponent<ParticleSystem>()->main().startColor.color(),
              Anywhere("fs3SugarJarBlue")->FindDeep("Stream")->GetComponent<ParticleSystem>()->main().startColor.color())
        << "the cloud takes the jar's colour";
    TapWorld(12.5f, -1.65f);
    EXPECT_TRUE(machine->IsBusy());
    Run(100);
    EXPECT_FALSE(machine->IsBusy());
    Node* place = Prop("fs3CottonCandyMachine/CottonCandyStickPlace/fs3CandyStick1/CandyPlace");
    ASSERT_TRUE(place);
    const std::string candy = ObjectsOn(place);
    ASSERT_FALSE(candy.empty()) << "candy on the stick";
    EXPECT_EQ(candy.find(' '), std::string::npos) << candy;

    Return();
    auto* again = On<ZovCottonCandyMachine>(Prop("fs3CottonCandyMachine"));
    EXPECT_EQ(again->m_candyIndex, 2) << "the sugar colour is remembered";
    EXPECT_EQ(ObjectsOn(Prop("fs3CottonCandyMachine/CottonCandyStickPlace/fs3CandyStick1/CandyPlace")), candy);
}

}  // namespace
