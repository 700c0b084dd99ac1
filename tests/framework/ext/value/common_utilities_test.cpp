/*
 * Checks reading the current second from a clock that can be overridden, and two helpers that run
 * a callback only if a value is present or an object has the wanted derived type. The override is
 * shared state, so the test that sets it also removes it.
 */
#include "framework/ext/value/common_utilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/clock.h"

namespace {

TEST(CommonUtilitiesTest, CurrentSecondIsSixtyFourBitAndTruncated) {
    platform::Clock::SetUtcOverride(4102444800.9);  // 2100-01-01, past the 32-bit end in 2038
    EXPECT_EQ(CommonUtilities::GetCurrentSecond(), int64_t{4102444800});
    platform::Clock::SetUtcOverride(1700000000.2);
    EXPECT_EQ(CommonUtilities::GetCurrentSecond(), int64_t{1700000000});
    platform::Clock::ResetOverrides();
    // Real time is later than the overridden value, so a greater result shows that the override is
    // gone.
    EXPECT_GT(CommonUtilities::GetCurrentSecond(), int64_t{1700000000});
}

// The virtual destructor makes the type polymorphic, which a checked cast from Animal to Dog needs
// at run time.
struct Animal {
    virtual ~Animal() = default;
    std::string name = "animal";
};
struct Dog : Animal {
    int barks = 3;
};

TEST(CommonUtilitiesTest, CheckNullCallsOnlyForPresentValues) {
    Dog dog;
    Animal* present = &dog;
    Animal* absent = nullptr;
    EXPECT_EQ(CommonUtilities::CheckNull(present, [](Animal* a) { return a->name; }), "animal");
    // Without a value the result is the default of the callback's return type: an empty string
    // here, 0 for the empty shared pointer below.
    EXPECT_EQ(CommonUtilities::CheckNull(absent, [](Animal* a) { return a->name; }), "");
    EXPECT_EQ(CommonUtilities::CheckNull(std::optional<int>(4), [](const std::optional<int>& v) { return *v * 2; }), 8);
    EXPECT_EQ(CommonUtilities::CheckNull(std::shared_ptr<int>(), [](const std::shared_ptr<int>& p) { return *p; }), 0);
    int calls = 0;
    CommonUtilities::CheckNull(absent, [&](Animal*) { ++calls; });
    CommonUtilities::CheckNull(present, [&](Animal*) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(CommonUtilitiesTest, TryCastToCallsOnlyForTheRightKind) {
    Dog dog;
    Animal plain;
    int barks = 0;
    CommonUtilities::TryCastTo<Animal, Dog>(&dog, [&](Dog* d) { barks += d->barks; });
    CommonUtilities::TryCastTo<Animal, Dog>(&plain, [&](Dog* d) { barks += d->barks; });
    CommonUtilities::TryCastTo<Animal, Dog>(nullptr, [&](Dog* d) { barks += d->barks; });
    // The Dog adds its 3 once; the plain Animal and the null pointer add nothing.
    EXPECT_EQ(barks, 3);
}

}  // namespace
