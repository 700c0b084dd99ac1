/*
 * Exercises a map keyed by object identity that keeps its entries in the order they were added and
 * doesn't keep its keys alive. Keys() turns the contents into text, so one comparison checks
 * order, keys and values together. Lookups are repeated after erases and after a key has died,
 * since either could leave the index pointing at the wrong entry.
 */
#include "platform/core/ref_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"

using namespace platform;

namespace {

std::vector<std::string> Keys(const RefMap<Node, int>& map) {
    std::vector<std::string> out;
    // An entry outlives its key until it is erased, so the key is tested before its name is read.
    for (const auto& [key, value] : map) out.push_back(key ? key->name() + "=" + std::to_string(value) : "gone");
    return out;
}

TEST(RefMapTest, KeepsInsertionOrderAndFindsByKeyAcrossErases) {
    auto a = std::make_unique<Node>("a");
    auto b = std::make_unique<Node>("b");
    auto c = std::make_unique<Node>("c");
    RefMap<Node, int> map;
    map.FindOrAdd(c.get()) = 3;
    map.FindOrAdd(a.get()) = 1;
    map.FindOrAdd(b.get()) = 2;
    map.FindOrAdd(a.get()) += 10;  // found, not appended again
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c=3", "a=11", "b=2"}));

    // Erasing c moves a from place 0 + 1 to 0 and b from 2 to 1.
    map.EraseIf([&](const auto& e) { return e.first.Get() == c.get(); });
    EXPECT_EQ(map.Find(c.get()), nullptr);
    ASSERT_NE(map.Find(b.get()), nullptr);
    EXPECT_EQ(*map.Find(b.get()), 2);  // the index follows the entries that moved up
    EXPECT_EQ(*map.Find(a.get()), 11);
    map.FindOrAdd(c.get()) = 4;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a=11", "b=2", "c=4"}));
    EXPECT_EQ(map.Find(nullptr), nullptr);
}

TEST(RefMapTest, AnEntryWhoseKeyIsGoneMatchesNothingLater) {
    RefMap<Node, int> map;
    auto gone = std::make_unique<Node>("gone");
    map.FindOrAdd(gone.get()) = 1;
    gone.reset();
    // A new object, possibly at the same address, is a new key.
    auto fresh = std::make_unique<Node>("fresh");
    EXPECT_EQ(map.Find(fresh.get()), nullptr);
    map.FindOrAdd(fresh.get()) = 2;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"gone", "fresh=2"}));
    map.EraseIf([](const auto& e) { return !e.first; });
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"fresh=2"}));
    EXPECT_EQ(*map.Find(fresh.get()), 2);
}

}  // namespace
