// The first theme park played by touch: the carousel's riders pass behind and in front of its
// column, the ferris wheel's gondolas hang upright, and a tap swings the galleon or flies the
// pegasus with the riders' places held for the ride.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sorting_group.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/rides/zov_carousel.h"
#include "props/rides/zov_carousel_sortable.h"
#include "props/rides/zov_ferris_wheel.h"
#include "props/rides/zov_galleon.h"
#include "props/rides/zov_pegasus_theme_park.h"
#include "tests/props/rides/rides_location.h"

namespace {

using rides_testing::RidesLocationTest;

class ThemePark1LocationTest : public RidesLocationTest {
protected:
    // The group is used without a null check, so the path must name a node that carries a
    // SortingGroup.
    int Order(const std::string& path) { return Prop(path)->GetComponent<platform::SortingGroup>()->sortingOrder(); }
};

TEST_F(ThemePark1LocationTest, CarouselRidersPassBehindAndInFrontOfTheColumnAndTheGondolasHangUpright) {
    Open("ferla_outing_themepark1");
    auto* carousel = Get<ZovCarousel>("fothp1Carousel");
    ASSERT_TRUE(carousel);
    EXPECT_GT(Sounding("carousel"), 0);
    int behind = 0, before = 0;
    // The ride is sampled 30 times, 20 frames apart, so the orders are compared at many angles of
    // the turn and not just at the start.
    for (int frame = 0; frame < 600; frame += 20) {
        Run(20);
        // The column's order is read afresh after each run, so riders and column are compared as
        // they stand in the same frame.
        const int column = Order("fothp1Carousel/Sorting/Column");
        for (const auto& r : carousel->m_spiningObjects) {
            ZovCarouselSortable* rider = r.Get();
            const int order = rider->node()->GetComponent<platform::SortingGroup>()->sortingOrder();
            // Negative z is the far side and positive z the near side. A rider within 0.01 of zero
            // is level with the column and is skipped, since either order would do there.
            if (rider->m_position.z < -0.01f) {
                EXPECT_LT(order, column) << rider->node()->name();
                ++behind;
            } else if (rider->m_position.z > 0.01f) {
                EXPECT_GT(order, column) << rider->node()->name();
                ++before;
            }
        }
        EXPECT_GT(Order("fothp1Carousel/Sorting/Roof"), column);
    }
    // Without these two counts the loop would also pass if no rider had ever stood on one of the
    // sides.
    EXPECT_GT(behind, 0);
    EXPECT_GT(before, 0);

    platform::Node* wheel = Prop("fothp1FerrisWheel/Wheel");
    // The wheel must have turned by more than a degree, or upright gondolas would prove nothing.
    EXPECT_GT(std::fabs(wheel->localEulerAngles().z), 1);
    for (int i = 0; i < 6; ++i) {
        const float z = Prop("fothp1FerrisWheel/Wheel/Seats/Gondola" + std::to_string(i))->eulerAngles().z;
        // The angle is folded to a signed one before the comparison: 359.995 becomes -0.005 and
        // passes, where the raw value would be far from 0.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f) > 180 ? std::fmod(z + 360.0f, 360.0f) - 360 : std::fmod(z + 360.0f, 360.0f), 0, 1e-2) << i;
    }
}

TEST_F(ThemePark1LocationTest, ATapSwingsTheGalleonWithItsSeatsHeldUntilTheRideIsOver) {
    Open("ferla_outing_themepark1");
    auto* galleon = Get<ZovGalleon>("fothp1Galleon");
    auto* seats = Prop("fothp1Galleon")->GetComponent<ZovUnmoveCollider>();
    ASSERT_TRUE(galleon && seats);
    TapAt(Prop("fothp1Galleon/TapArea"));
    ASSERT_TRUE(galleon->IsMoving());
    EXPECT_EQ(seats->Disablers().size(), 1u);
    EXPECT_EQ(Sounding("machine_press"), 1);
    float widest = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Angles above 180 count as negative, so a swing to 330 is measured as 30 and not as 330.
        widest = std::max(widest, std::fabs(Prop("fothp1Galleon/Ship")->localEulerAngles().z > 180
                                                ? Prop("fothp1Galleon/Ship")->localEulerAngles().z - 360
                                                : Prop("fothp1Galleon/Ship")->localEulerAngles().z));
        return !galleon->IsMoving();
    }, 60 * 21));
    EXPECT_NEAR(widest, 30, 0.1f);
    EXPECT_TRUE(seats->Disablers().empty());
}

TEST_F(ThemePark1LocationTest, ATapFliesThePegasusUpAndDownAndItWaitsForTheNextTap) {
    Open("ferla_outing_themepark1");
    auto* pegasus = Get<ZovPegasusThemePark>("fothp1PegasusRide");
    ASSERT_TRUE(pegasus);
    // The height is taken before the tap, so the climb and the return are measured from wherever
    // the location places the pegasus.
    const float rest = Prop("fothp1PegasusRide/Pegasus")->localPosition().y;
    TapAt(Prop("fothp1PegasusRide/TapArea"));
    ASSERT_TRUE(pegasus->IsMoving());
    EXPECT_EQ(Sounding("pegasus_magical"), 1);
    Run(100);
    EXPECT_GT(Prop("fothp1PegasusRide/Pegasus")->localPosition().y, rest + 1);
    TapAt(Prop("fothp1PegasusRide/TapArea"));  // riding: nothing new
    // The second tap must not restart or lengthen the flight, which still has to end within these
    // 300 frames.
    ASSERT_TRUE(RunUntil([&] { return !pegasus->IsMoving(); }, 300));
    EXPECT_NEAR(Prop("fothp1PegasusRide/Pegasus")->localPosition().y, rest, 1e-3);
    EXPECT_TRUE(pegasus->IsTappable());
}

}  // namespace
