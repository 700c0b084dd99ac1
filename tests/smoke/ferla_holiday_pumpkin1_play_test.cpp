// The pumpkin patch played by touch: a carving tool gives a pumpkin its face with a puff, taps
// step the tappable pumpkin through its faces, and the water cannon sprays, spins its wheel and
// is still spraying after a visit elsewhere.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "props/home/zov_pumpkin.h"
#include "props/home/zov_tappable_pumpkin.h"
#include "props/nature/zov_tap_water_cannon.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

class PumpkinPatchPlayTest : public rides_testing::RidesLocationTest {};

TEST_F(PumpkinPatchPlayTest, CarvingTappingAndTheWaterCannon) {
    Open("ferla_holiday_pumpkin1");
    auto* pumpkin = Get<ZovPumpkin>("Pumpkin");
    auto* jack = Get<ZovTappablePumpkin>("JackPumpkin");
    auto* cannon = Get<ZovTapWaterCannon>("WaterCannon");
    ASSERT_TRUE(pumpkin && jack && cannon);
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("JackPumpkin"), {"tw_change", "tw_afterChange"}));

    EXPECT_EQ(jack->Index(), 0);
    TapAt(Prop("JackPumpkin/Parts/TapArea"));
    EXPECT_TRUE(jack->IsBusy());
    ASSERT_TRUE(RunUntil([&] { return !jack->IsBusy(); }, 120));
    EXPECT_EQ(jack->GetPath(), "Sprites/Demo/box");

    Node* chop = Prop("Pumpkin/ChopablePlaceColliderPart");
    DragTo(Anywhere("fopum1CarvingTool1"), chop->position().x, chop->position().y);
    EXPECT_EQ(pumpkin->GetPath(), "Sprites/Demo/fish");
    EXPECT_TRUE(Prop("Pumpkin/Parts/FaceHolder/Face")->GetComponent<platform::SpriteRenderer>()->sprite());

    TapAt(Prop("WaterCannon/Parts/TapArea"));
    EXPECT_TRUE(cannon->IsPlaying());
    Run(120);
    EXPECT_GT(cannon->CurrentRps(), 0.1f) << "the wheel spins up";

    Revisit("ferla_holiday_pumpkin1");
    cannon = Get<ZovTapWaterCannon>("WaterCannon");
    EXPECT_TRUE(cannon->IsPlaying()) << "still spraying";
    EXPECT_TRUE(Prop("WaterCannon/Parts/Nozzle/Jet")->GetComponent<platform::ParticleSystem>()->isEmitting());
    EXPECT_EQ(Get<ZovPumpkin>("Pumpkin")->GetPath(), "Sprites/Demo/fish") << "the face is kept";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
