/*
 * Checks the UTC, monotonic and local clocks, first against the real system time and then with
 * fixed values set through overrides. The overrides are static and outlive a test, so the fixture
 * clears them after each one. With no local override, local time is worked out from the UTC clock,
 * overridden or not, in the zone given by the TZ variable. The zone tests change that variable for
 * the whole process and put it back afterwards.
 */
#include "platform/device/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::ResetOverrides(); }
};

TEST_F(ClockTest, RealClocksAreSane) {
    const double now = Clock::UtcNowSeconds();
    const auto whole = Clock::UtcNowWholeSeconds();
    const auto system = static_cast<int64_t>(std::time(nullptr));
    EXPECT_NEAR(now, static_cast<double>(system), 2.0);  // seconds, not ms or ticks
    // The two clocks are read one after the other, so a second boundary may fall between them; two
    // seconds of slack absorb that.
    EXPECT_LE(std::abs(whole - system), 2);
    EXPECT_GT(now, 1.6e9);

    double last = Clock::MonotonicSeconds();
    EXPECT_GE(last, 0.0);
    for (int i = 0; i < 1000; ++i) {
        const double t = Clock::MonotonicSeconds();
        // Equal readings are allowed, since two quick calls may get the same value. ASSERT stops
        // at the first step backwards.
        ASSERT_GE(t, last);
        last = t;
    }
}

TEST_F(ClockTest, UtcOverrideKeepsFractionAndFloorsWholeSeconds) {
    struct Case {
        double seconds;
        int64_t whole;
    };
    const std::vector<Case> cases = {
        {1700000000.75, 1700000000},
        {4102444800.5, 4102444800},  // past 2038: needs 64 bits
        {1e11, 100000000000},
        {0.0, 0},
        {-1.5, -2},  // before the epoch floors down, not towards zero
    };
    for (const Case& c : cases) {
        Clock::SetUtcOverride(c.seconds);
        // Compared exactly: the override comes back unchanged, fraction included, while the
        // whole-second call rounds down.
        EXPECT_EQ(Clock::UtcNowSeconds(), c.seconds);
        EXPECT_EQ(Clock::UtcNowWholeSeconds(), c.whole) << c.seconds;
    }
    // nullopt removes the override and brings back the real clock.
    Clock::SetUtcOverride(std::nullopt);
    EXPECT_GT(Clock::UtcNowSeconds(), 1.6e9);
}

TEST_F(ClockTest, MonotonicOverride) {
    Clock::SetMonotonicOverride(12.5);
    EXPECT_EQ(Clock::MonotonicSeconds(), 12.5);
    Clock::SetUtcOverride(5.0);  // the clocks are independent
    EXPECT_EQ(Clock::MonotonicSeconds(), 12.5);
    Clock::SetMonotonicOverride(std::nullopt);
    EXPECT_NE(Clock::MonotonicSeconds(), 12.5);
}

TEST_F(ClockTest, LongTimeStringIsZeroPadded24Hour) {
    struct Case {
        LocalDateTime local;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{2024, 3, 9, 7, 5, 9}, "07:05:09"},
        {{2024, 12, 31, 23, 59, 59}, "23:59:59"},
        {{2024, 1, 1, 0, 0, 0}, "00:00:00"},
        {{2024, 1, 1, 13, 30, 0}, "13:30:00"},
    };
    for (const Case& c : cases) {
        Clock::SetLocalOverride(c.local);
        EXPECT_EQ(Clock::LocalNow(), c.local);
        EXPECT_EQ(Clock::LongTimeString(), c.text);
    }
}

// Without a local override, local time follows the (overridden) UTC clock in the zone.
class ClockZoneTest : public ClockTest {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    // Restores TZ before the base class clears the overrides. The base call has to be explicit,
    // because this override replaces it.
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        ClockTest::TearDown();
    }
    // tzset makes the C library read the changed variable again.
    static void Zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // Empty when TZ was not set at all, so that TearDown unsets it and does not leave a blank
    // value.
    std::optional<std::string> saved_;
};

TEST_F(ClockZoneTest, LocalNowFollowsTheUtcOverride) {
    Zone("UTC0");
    Clock::SetUtcOverride(1700000000.9);  // 2023-11-14 22:13:20.9 UTC
    EXPECT_EQ(Clock::LocalNow(), (LocalDateTime{2023, 11, 14, 22, 13, 20}));
    EXPECT_EQ(Clock::LongTimeString(), "22:13:20");

    // POSIX zone strings count westwards, so -3 means UTC+3: 22:13:20 plus three hours is 01:13:20
    // on the 15th.
    Zone("XYZ-3");  // three hours east of UTC: crosses midnight into the next day
    EXPECT_EQ(Clock::LocalNow(), (LocalDateTime{2023, 11, 15, 1, 13, 20}));

    // The UTC override is still set here; the local one takes precedence over it.
    Clock::SetLocalOverride(LocalDateTime{2020, 2, 29, 8, 0, 0});
    EXPECT_EQ(Clock::LocalNow().day, 29);
    Clock::ResetOverrides();
    EXPECT_GT(Clock::LocalNow().year, 2020);
}

}  // namespace
}  // namespace platform
