/*
 * Pins down CapacityData, a counter held between zero and Max that remembers the count it started
 * from. The cases drive Add, Remove and Reset, read the result through the public Cur field, and
 * then check the JSON text, where the remembered start is saved as well.
 */
#include "framework/values/capacity_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/fields.h"
#include "platform/data/json_record.h"

namespace {

TEST(CapacityDataTest, AddStopsAtTheMaximum) {
    CapacityData c(3);
    EXPECT_FALSE(c.IsAny());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_FALSE(c.Add());
    EXPECT_EQ(c.Cur, 3);
    EXPECT_TRUE(c.IsFull());
    EXPECT_TRUE(c.IsAny());
}

TEST(CapacityDataTest, RemoveNeverGoesBelowZero) {
    CapacityData c(2, 1);
    EXPECT_TRUE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
    EXPECT_FALSE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
    // A count forced below zero is pulled back to 0, even though that Remove still reports
    // failure.
    c.Cur = -4;  // written directly
    EXPECT_FALSE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
}

TEST(CapacityDataTest, ResetReturnsToTheStartingCount) {
    CapacityData c(5, 2);
    c.Add();
    c.Add();
    c.Reset();
    EXPECT_EQ(c.Cur, 2);

    CapacityData fresh(4);
    fresh.Add();
    fresh.Reset();
    EXPECT_EQ(fresh.Cur, 0);
}

TEST(CapacityDataTest, CopyStartsFromTheOthersCurrentCount) {
    CapacityData original(5, 1);
    original.Add();
    original.Add();  // Cur 3, starting value 1
    // The copy constructor takes the current count 3 as the copy's own start, so the copy goes
    // from 3 to 2 and Reset brings it back to 3, not to 1.
    CapacityData copy(original);
    EXPECT_EQ(copy.Max, 5);
    EXPECT_EQ(copy.Cur, 3);
    copy.Remove();
    copy.Reset();
    EXPECT_EQ(copy.Cur, 3);
    EXPECT_EQ(original.Cur, 3);  // the two are independent

    CapacityData assigned;
    assigned = original;  // plain assignment keeps every field
    assigned.Reset();
    EXPECT_EQ(assigned.Cur, 1);
}

TEST(CapacityDataTest, RecordSavesUnderItsFieldNames) {
    CapacityData c(4, 2);
    c.Add();
    EXPECT_EQ(platform::JsonRecord::ToJson(c), R"({"Max":4,"Cur":3,"m_initCur":2})");
    CapacityData back;
    ASSERT_EQ(platform::JsonRecord::FromJson(R"({"Max":4,"Cur":3,"m_initCur":2})", back),
              platform::JsonRecord::ParseResult::Ok);
    // Landing on 2 instead of 3 shows that m_initCur was loaded too.
    back.Reset();
    EXPECT_EQ(back.Cur, 2);
}

}  // namespace
