/*
 * Checks that swapping exchanges the data of two holders through their get and set methods, and
 * that a holder paired with itself or with null keeps its value.
 */
#include "framework/containers/c_swapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Slot : public ISwappable<std::string> {
public:
    explicit Slot(std::string v) : value(std::move(v)) {}
    std::string SwapData() const override { return value; }
    void SetSwapData(std::string data) override {
        value = std::move(data);
        ++writes;
    }
    std::string value;
    // Counts writes, because a self-swap that wrote back the same text would not show in the
    // value.
    int writes = 0;
};

TEST(CSwapperTest, ExchangesTwoHoldersAndLeavesOneAlone) {
    Slot a("cat");
    Slot b("dog");
    CSwapper<std::string> swapper;
    swapper.SetSwap(&a, &b);
    EXPECT_EQ(a.value, "dog");
    EXPECT_EQ(b.value, "cat");

    swapper.SetSwap(&a, &a);
    EXPECT_EQ(a.value, "dog");
    // The one write comes from the first exchange.
    EXPECT_EQ(a.writes, 1);
    swapper.SetSwap(&a, nullptr);
    EXPECT_EQ(a.value, "dog");
}

}  // namespace
