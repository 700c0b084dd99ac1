/*
 * Checks screen measurements against a resolution set by hand: the shorter side, the longer side,
 * and the ratio between a reference aspect and the current one. Each test sets the shared screen
 * resolution before it reads a value, since the helpers take no screen argument.
 */
#include "framework/ext/render/screen_utils.h"

#include <gtest/gtest.h>

#include "framework/ext/value/common_utilities.h"
#include "platform/render/screen.h"
#include "tests/support/test_app.h"

namespace {

class ScreenUtilsTest : public testing_support::AppTest {};

TEST_F(ScreenUtilsTest, MinAndMaxFollowTheOrientation) {
    platform::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(ScreenUtils::MinResolution(), 1080.0f);
    EXPECT_EQ(ScreenUtils::MaxResolution(), 1920.0f);
    platform::Screen::SetResolution(750, 1334);  // portrait
    EXPECT_EQ(ScreenUtils::MinResolution(), 750.0f);
    EXPECT_EQ(ScreenUtils::MaxResolution(), 1334.0f);
}

TEST_F(ScreenUtilsTest, AspectRatioScalerComparesReferenceAndScreenAspects) {
    platform::Screen::SetResolution(2000, 1000);  // 2:1
    EXPECT_FLOAT_EQ(CommonUtilities::AspectRatioScaler({1920, 1080}), (1920.0f / 1080.0f) / 2.0f);
    platform::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(CommonUtilities::AspectRatioScaler({1920, 1080}), 1.0f);
    platform::Screen::SetResolution(1024, 768);  // 4:3, narrower than the reference
    // 1920 / 1080 is about 1.78 and 1024 / 768 about 1.33, so reference over screen gives about
    // 1.33.
    EXPECT_GT(CommonUtilities::AspectRatioScaler({1920, 1080}), 1.0f);
}

}  // namespace
