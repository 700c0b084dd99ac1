/*
 * Covers the float range, the integer range and TimeData, which pairs two float ranges as duration
 * and delay. A float range clamps itself into 0 to 1000 on its first draw and seeds a new
 * generator for each draw, while the integer range draws from the shared platform::Random. The
 * fixture makes the first of those seeds known, so one draw can be predicted exactly.
 */
#include "framework/values/range_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "framework/values/range_data_int.h"
#include "framework/values/time_data.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "tests/support/seeded_random.h"

namespace {

using testing_support::SeededRandomTest;

class RangeDataTest : public SeededRandomTest {};

TEST_F(RangeDataTest, FirstDrawClampsIntoZeroToAThousand) {
    RangeData r(-2, 2000);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.GetRand();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1000.0f);
    }
    // The clamp is written back into the range, so the limits given as -2 and 2000 are gone after
    // the first draw.
    EXPECT_EQ(r.m_min, 0);
    EXPECT_EQ(r.m_max, 1000);
    EXPECT_TRUE(r.m_hasClamped);
}

TEST_F(RangeDataTest, DegenerateRangesGiveTheirMaximum) {
    struct Case {
        RangeData range;
        float expected;
    };
    // Once clamped, -4 to -1 becomes 0 to 0 and 2000 to 2000 becomes 1000 to 1000, so the width is
    // zero and the result exact. Each case is copied because drawing changes the range.
    for (Case c : std::vector<Case>{
             {RangeData(5, 3), 5},  // max is raised to min
             {RangeData(0.5f), 0.5f},
             {RangeData(7), 7},
             {RangeData(-4, -1), 0},
             {RangeData(2000), 1000},
         }) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.range.GetRand(), c.expected);
    }
}

TEST_F(RangeDataTest, ClampRunsOnlyOnce) {
    RangeData r(-3, 5);
    r.Clamp();
    EXPECT_EQ(r.m_min, 0);
    // m_hasClamped is set by now, so the second Clamp leaves this value as written.
    r.m_min = -3;
    r.Clamp();
    EXPECT_EQ(r.m_min, -3);
}

TEST_F(RangeDataTest, DrawsFromAFreshGenerator) {
    RangeData r(2, 4);
    platform::SystemRandom expected(kFirstSeed);
    const double t = expected.NextDouble();
    // A draw t from 0 up to but not including 1 is mapped to min + (max - min) * t, here 2 + 2 *
    // t.
    EXPECT_FLOAT_EQ(r.GetRand(), static_cast<float>(2 + 2 * t));
    EXPECT_NE(r.GetRand(), r.GetRand());  // each draw seeds a new generator
}

TEST_F(RangeDataTest, IntegerRangeExcludesItsMaximum) {
    // With equal limits the value itself comes back, although the maximum is otherwise excluded.
    EXPECT_EQ(RangeDataInt(3).GetRand(), 3);
    EXPECT_EQ(RangeDataInt(4, 4).GetRand(), 4);
    std::set<int> seen;
    // 500 draws leave ample room for each of the five values to turn up, while 5 must not.
    for (int i = 0; i < 500; ++i) seen.insert(RangeDataInt(0, 5).GetRand());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));

    platform::Random::InitState(8);
    const int a = RangeDataInt(0, 1000).GetRand();
    platform::Random::InitState(8);
    EXPECT_EQ(RangeDataInt(0, 1000).GetRand(), a);  // the shared, seedable generator
}

TEST(TimeDataTest, ConstructorsFillDurationAndDelay) {
    const TimeData one(2.0f);
    EXPECT_EQ(one.m_duration.m_min, 2);
    EXPECT_EQ(one.m_duration.m_max, 2);
    EXPECT_EQ(one.m_delay.m_min, 0);
    EXPECT_EQ(one.m_delay.m_max, 0);
    const TimeData two(2.0f, 0.5f);
    EXPECT_EQ(two.m_delay.m_min, 0.5f);
    EXPECT_EQ(two.m_delay.m_max, 0.5f);
    const TimeData ranged(RangeData(1, 3));
    EXPECT_EQ(ranged.m_duration.m_max, 3);
    EXPECT_EQ(ranged.m_delay.m_max, 0);
    const TimeData both(RangeData(1, 3), RangeData(0.25f, 0.75f));
    EXPECT_EQ(both.m_delay.m_min, 0.25f);
    EXPECT_EQ(both.m_delay.m_max, 0.75f);
}

TEST(TimeDataTest, RecordsSaveAndLoadUnderTheirFieldNames) {
    TimeData t(RangeData(1, 3), RangeData(0.5f));
    // Clamping only the duration gives the two ranges different flags, which shows that the flag
    // is saved for each range.
    t.m_duration.Clamp();
    const std::string json = platform::JsonRecord::ToJson(t);
    EXPECT_EQ(json, R"({"m_duration":{"m_min":1.0,"m_max":3.0,"m_hasClamped":true},)"
                    R"("m_delay":{"m_min":0.5,"m_max":0.5,"m_hasClamped":false}})");
    TimeData back;
    ASSERT_EQ(platform::JsonRecord::FromJson(json, back), platform::JsonRecord::ParseResult::Ok);
    EXPECT_EQ(back.m_duration.m_max, 3);
    EXPECT_TRUE(back.m_duration.m_hasClamped);
    EXPECT_EQ(back.m_delay.m_min, 0.5f);

    RangeDataInt ri;
    ASSERT_EQ(platform::JsonRecord::FromJson(R"({"m_min":2,"m_max":9})", ri), platform::JsonRecord::ParseResult::Ok);
    EXPECT_EQ(ri.m_min, 2);
    EXPECT_EQ(ri.m_max, 9);
}

}  // namespace
