/*
 * Exercises the list helpers on small vectors, then the set and dictionary walks. Deterministic
 * helpers are compared with literal results. Random ones are compared with a model in the test
 * that draws from a generator of the same seed, so both the order and the number of draws are part
 * of what is pinned. The component cast needs a scene and nodes, so it runs on an application
 * fixture.
 */
#include "framework/ext/value/list_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/ext/value/dictionary_ext.h"
#include "framework/ext/value/hash_set_ext.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "tests/support/seeded_random.h"
#include "tests/support/test_app.h"

namespace {

using testing_support::SeededRandomTest;
using Visit = std::tuple<std::string, int, bool, bool>;

TEST(ListExtLoops, LoopReadsTheCountBeforeEveryStep) {
    std::vector<std::string> l{"a", "b"};
    std::vector<std::string> seen;
    // The callback takes its item by value, because push_back may reallocate the vector and would
    // leave a reference into it dangling. The third visit happens only if the size is read again
    // after the push.
    ListExt::Loop(l, [&](std::string item, int idx) {
        seen.push_back(item + std::to_string(idx));
        if (idx == 0) l.push_back("c");  // the list grows under the walk
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b1", "c2"}));
}

TEST(ListExtLoops, PointerFlagsTellThePositionInEitherDirection) {
    const std::vector<std::string> l{"a", "b", "c"};
    // Each Visit holds item, index, first flag and last flag. The flags describe the place in the
    // list and not in the walk, so the reverse walk begins with last set and ends with first set.
    std::vector<Visit> forward, reverse;
    ListExt::LoopWithPointer(
        l, [&](std::string s, int i, bool first, bool last) { forward.emplace_back(s, i, first, last); });
    ListExt::LoopReverse(l,
                         [&](std::string s, int i, bool first, bool last) { reverse.emplace_back(s, i, first, last); });
    EXPECT_EQ(forward, (std::vector<Visit>{{"a", 0, true, false}, {"b", 1, false, false}, {"c", 2, false, true}}));
    EXPECT_EQ(reverse, (std::vector<Visit>{{"c", 2, false, true}, {"b", 1, false, false}, {"a", 0, true, false}}));

    const std::vector<std::string> one{"x"};
    std::vector<Visit> single;
    ListExt::LoopReverse(one,
                         [&](std::string s, int i, bool first, bool last) { single.emplace_back(s, i, first, last); });
    EXPECT_EQ(single, (std::vector<Visit>{{"x", 0, true, true}}));
}

TEST(ListExtLoops, MapAndFoldKeepOrder) {
    const std::vector<int> l{1, 2, 3};
    EXPECT_EQ(ListExt::Map(l, [](int v) { return std::to_string(v * 10); }),
              (std::vector<std::string>{"10", "20", "30"}));
    // The accumulator may have another type than the entries. It runs from the left: ">", ">1",
    // ">12", ">123".
    EXPECT_EQ(ListExt::Fold(l, std::string(">"), [](std::string acc, int v) { return acc + std::to_string(v); }),
              ">123");
    // With no entries the start value comes back unchanged and the callback is not needed.
    EXPECT_EQ(ListExt::Fold(std::vector<int>{}, 42, [](int acc, int v) { return acc + v; }), 42);
}

TEST(ListExtReaders, TolerantReadersGiveTheEmptyValue) {
    const std::vector<int> l{1, 2, 3};
    const std::vector<int> empty;
    EXPECT_EQ(ListExt::First(l), 1);
    EXPECT_EQ(ListExt::Last(l), 3);
    // The fallback is the type's default value, so a caller can't tell an empty list from one
    // whose entry is 0 without asking IsEmpty.
    EXPECT_EQ(ListExt::First(empty), 0);
    EXPECT_EQ(ListExt::Last(empty), 0);
    EXPECT_EQ(ListExt::First(std::vector<std::string>{}), "");

    struct Case {
        int idx;
        int expected;
    };
    // Index 3 equals the size and is the first one past the end; it and the negative index both
    // give 0 instead of throwing.
    for (const Case& c : std::vector<Case>{{0, 1}, {2, 3}, {3, 0}, {-1, 0}, {100, 0}})
        EXPECT_EQ(ListExt::TryGet(l, c.idx), c.expected) << c.idx;

    EXPECT_TRUE(ListExt::IsEmpty(empty));
    EXPECT_FALSE(ListExt::IsEmpty(l));
    EXPECT_TRUE(ListExt::IsLastIdx(l, 2));
    EXPECT_FALSE(ListExt::IsLastIdx(l, 1));
    // Size minus one is -1 here, so a bare comparison with the index would wrongly say true.
    EXPECT_FALSE(ListExt::IsLastIdx(empty, -1));  // an empty list has no last index
}

TEST(ListExtReaders, GetNullableSkipsAbsentEntries) {
    int x = 1, y = 2;
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr, &x, &y}), &x);
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr, nullptr}), nullptr);
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{}), nullptr);
    auto shared = std::make_shared<int>(5);
    EXPECT_EQ(ListExt::GetNullable(std::vector<std::shared_ptr<int>>{nullptr, shared}), shared);
    // Only pointer-like entries can be absent. A plain 0 is a value, so it is returned and 7 is
    // not reached.
    EXPECT_EQ(ListExt::GetNullable(std::vector<int>{0, 7}), 0);  // plain values are always present
}

TEST(ListExtCompare, EqualityAndOneWayContainment) {
    EXPECT_TRUE(ListExt::IsEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    EXPECT_FALSE(ListExt::IsEqual(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
    EXPECT_FALSE(ListExt::IsEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ListExt::IsEqual(std::vector<int>{}, std::vector<int>{}));

    // The first list must hold every entry of the second, not the other way round. With the last
    // argument true the sizes must agree as well: 3 against 2 fails, while {3, 1, 1} passes with
    // size 3 even though 2 is missing from it.
    EXPECT_TRUE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}, false));
    EXPECT_FALSE(ListExt::IsContain(std::vector<int>{3, 1}, std::vector<int>{1, 2, 3}, false));
    EXPECT_FALSE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}, true));
    EXPECT_TRUE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1, 1}, true));
}

TEST(ListExtEdit, AddPushRemove) {
    std::vector<int> l{1, 2};
    // The predicate alone decides what counts as existing. Here it matches the stored 2, so 5 is
    // not added; the next call finds no match and appends it.
    EXPECT_FALSE(ListExt::AddIfNotExist(l, 5, [](int v) { return v == 2; }));
    EXPECT_TRUE(ListExt::AddIfNotExist(l, 5, [](int v) { return v == 5; }));
    EXPECT_EQ(l, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(ListExt::Push(l, 9), 9);
    EXPECT_TRUE(ListExt::RemoveLast(l));
    EXPECT_EQ(l, (std::vector<int>{1, 2, 5}));
    std::vector<int> empty;
    EXPECT_FALSE(ListExt::RemoveLast(empty));

    std::vector<int> nums{1, 2, 3, 4, 5, 6};
    // The removed entries are returned in list order, and the ones that stay also keep their
    // order.
    EXPECT_EQ(ListExt::RemoveWhere(nums, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(nums, (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(ListExt::RemoveWhere(nums, [](int v) { return v > 10; }).empty());
    EXPECT_EQ(nums, (std::vector<int>{1, 3, 5}));
}

TEST(ListExtEdit, CombineToListAndSwap) {
    const std::vector<int> a{1, 2}, b{}, c{3};
    EXPECT_EQ(ListExt::Combine({a, b, c}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ListExt::Combine(std::vector<std::vector<int>>{c, a}), (std::vector<int>{3, 1, 2}));
    const std::array<std::string, 2> arr{"x", "y"};
    EXPECT_EQ(ListExt::ToList(arr), (std::vector<std::string>{"x", "y"}));
    const int raw[] = {4, 5, 6};
    EXPECT_EQ(ListExt::ToList(raw), (std::vector<int>{4, 5, 6}));

    std::vector<int> l{1, 2, 3};
    ListExt::Swap(l, 0, 2);
    EXPECT_EQ(l, (std::vector<int>{3, 2, 1}));
    // Index 3 is one past the end of a list of three. Either argument being out of range must
    // throw, hence one bad second index and one bad first index.
    EXPECT_THROW(ListExt::Swap(l, 0, 3), std::out_of_range);
    EXPECT_THROW(ListExt::Swap(l, -1, 0), std::out_of_range);
}

// Both callbacks write to counters that live through the whole test, so later checks build on
// earlier calls: found stays 4 after the first search and missing only grows.
TEST(ListExtFind, TryFindCallsFoundOrNotFound) {
    const std::vector<int> l{1, 4, 6};
    int found = -1, missing = 0;
    ListExt::TryFind(
        l, [](int v) { return v > 3; }, [&](int v) { found = v; }, [&] { ++missing; });
    EXPECT_EQ(found, 4);
    EXPECT_EQ(missing, 0);
    ListExt::TryFind(
        l, [](int v) { return v > 10; }, [&](int v) { found = v; }, [&] { ++missing; });
    EXPECT_EQ(missing, 1);
    ListExt::TryFind(
        l, [](int v) { return v > 10; }, [&](int v) { found = v; });  // no notFound: nothing
    // Calling an empty std::function throws std::bad_function_call, so this passes only if the
    // callback is tested before use.
    ListExt::TryFind(
        l, [](int v) { return v > 10; }, [&](int v) { found = v; }, std::function<void()>{});
    EXPECT_EQ(found, 4);

    // A matching entry that is nothing counts as not found.
    int x = 3;
    // The predicate accepts everything, so the first match is the null entry. The search ends
    // there and doesn't go on to &x, which is why missing rises from 1 to 2.
    const std::vector<int*> ptrs{nullptr, &x};
    bool gotPtr = false;
    ListExt::TryFind(
        ptrs, [](int*) { return true; }, [&](int*) { gotPtr = true; }, [&] { ++missing; });
    EXPECT_FALSE(gotPtr);
    EXPECT_EQ(missing, 2);
}

// Carries no data; only whether a node has it matters to the cast below.
class Marker : public platform::Component {
    QLLBY_COMPONENT(Marker)
};

class ListExtNodes : public testing_support::AppTest {};

// Results line up with the input by index. A node without the component and a null node both leave
// a null in their place, and a node listed twice yields the same pointer twice.
TEST_F(ListExtNodes, CastToComponentKeepsEveryEntry) {
    NewScene();
    platform::Node* with = platform::Node::Create("with");
    platform::Node* without = platform::Node::Create("without");
    Marker* marker = with->AddComponent<Marker>();
    EXPECT_EQ(ListExt::CastToComponent<Marker>(std::vector<platform::Node*>{with, without, nullptr, with}),
              (std::vector<Marker*>{marker, nullptr, nullptr, marker}));
    EXPECT_EQ(ListExt::CastToComponent<Marker>(std::vector<platform::Ref<platform::Node>>{without, with}),
              (std::vector<Marker*>{nullptr, marker}));
}

class ListExtRandom : public SeededRandomTest {};

TEST_F(ListExtRandom, PickRandomDrawsFromAFreshGenerator) {
    // The empty call comes first on purpose of order: the comparison with kFirstSeed below holds
    // only if this call used up no seed.
    EXPECT_EQ(ListExt::PickRandom(std::vector<int>{}), 0);
    const std::vector<int> l{10, 20, 30, 40};
    platform::SystemRandom expected(kFirstSeed);
    // The upper bound of Next is exclusive, so Next(0, 4) gives an index from 0 to 3.
    EXPECT_EQ(ListExt::PickRandom(l), l[static_cast<size_t>(expected.Next(0, 4))]);
    // Each pick makes its own generator, so seeing all four values shows that the seeds differ
    // from call to call.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(ListExt::PickRandom(l));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
}

TEST_F(ListExtRandom, PickRandomsTakesDistinctPositionsInDrawOrder) {
    const std::vector<std::string> l{"a", "b", "c"};
    std::vector<std::string> all = ListExt::PickRandoms(l, 10);  // clamped to 3
    ASSERT_EQ(all.size(), 3u);
    // Draw order is random, so sorting removes it. Equality with the source then shows that each
    // position was taken exactly once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, l);
    EXPECT_TRUE(ListExt::PickRandoms(l, -1).empty());
    EXPECT_TRUE(ListExt::PickRandoms(std::vector<std::string>{}, 2).empty());

    // One generator for every draw, each from what is left.
    const std::vector<int> nums{0, 1, 2, 3, 4, 5, 6, 7};
    // Earlier calls have already used seeds, so the entropy is pinned to 77 to give PickRandoms
    // the same sequence as the local generator.
    platform::SystemRandom::SetEntropySource([] { return uint64_t{77}; });
    std::vector<int> copy = nums, expected;
    platform::SystemRandom r(77);
    // The bound shrinks with the list: 8, 7, 6, 5. Erasing keeps the rest in order, which matters,
    // since moving the last entry into the gap would make later draws land on other values.
    for (int i = 0; i < 4; ++i) {
        const auto idx = static_cast<size_t>(r.Next(0, static_cast<int>(copy.size())));
        expected.push_back(copy[idx]);
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(idx));
    }
    EXPECT_EQ(ListExt::PickRandoms(nums, 4), expected);
}

TEST_F(ListExtRandom, ShuffleReordersInPlace) {
    std::vector<int> l{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> expected = l;
    platform::SystemRandom r(kFirstSeed);
    // Models the shuffle from the back: n = 10 swaps a slot from 0 to 9 with slot 9, and n = 2
    // ends with slot 1. That is nine draws for ten entries; another direction or bound would give
    // a different order.
    for (int n = 10; n >= 2; --n)
        std::swap(expected[static_cast<size_t>(r.Next(0, n))], expected[static_cast<size_t>(n - 1)]);
    ListExt::Shuffle(l);
    EXPECT_EQ(l, expected);
    std::vector<int> one{7};
    ListExt::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(CollectionExt, SetAndDictionaryWalksFollowEnumerationOrder) {
    // std::set and std::map iterate in key order, so the insertion order "b", "a", "c" is seen as
    // "abc". The dictionary's index counts visits and is no part of the stored data.
    const std::set<std::string> set{"b", "a", "c"};
    std::string seen;
    HashSetExt::Loop(set, [&](const std::string& s) { seen += s; });
    EXPECT_EQ(seen, "abc");

    const std::map<std::string, int> dict{{"x", 1}, {"y", 2}, {"z", 3}};
    std::vector<std::tuple<std::string, int, int>> visits;
    DictionaryExt::Iterate(dict, [&](std::string k, int v, int idx) { visits.emplace_back(k, v, idx); });
    EXPECT_EQ(visits, (std::vector<std::tuple<std::string, int, int>>{{"x", 1, 0}, {"y", 2, 1}, {"z", 3, 2}}));
    DictionaryExt::Iterate(dict);  // without a callback it only walks
}

}  // namespace
