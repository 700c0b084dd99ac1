/*
 * Checks a matcher that compares inputs one by one with a list of expected entries. A match
 * removes the front entry, while a mismatch puts the full initial list back. The waiting entries
 * and the initial list are kept apart, which is what lets a reset restore entries that were
 * already matched. Comparison is a virtual method, so a subclass can loosen it.
 */
#include "framework/containers/c_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ext/value/string_ext.h"

namespace {

TEST(CSequenceTest, AWrongEntryStartsOverWithoutCountingAsTheFirst) {
    struct Case {
        std::vector<int> inputs;
        std::vector<bool> results;
        size_t stillExpected;
    };
    // In the second case the repeated 1 meets an expected 2 and resets the list, but is not itself
    // taken as a new first entry. The 2 and 3 that follow are then both compared with 1 and fail,
    // leaving all three expected. The third case sends one more 1 and so completes.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {true, true, true}, 0},
        {{1, 1, 2, 3}, {true, false, false, false}, 3},
        {{1, 1, 1, 2, 3}, {true, false, true, true, true}, 0},
        {{2, 1, 2}, {false, true, true}, 1},
        {{1, 2, 3, 1}, {true, true, true, false}, 0},  // nothing left to expect
    };
    for (const Case& c : cases) {
        CSequence<int> seq(std::vector<int>{1, 2, 3});
        std::vector<bool> got;
        for (int in : c.inputs) got.push_back(seq.IsMatchPeek(in));
        EXPECT_EQ(got, c.results) << "case starting " << c.inputs.front() << " of " << c.inputs.size();
        EXPECT_EQ(seq.Count(), c.stillExpected);
    }
}

TEST(CSequenceTest, AddingAndReplacingTheExpectedEntries) {
    CSequence<int> seq;
    // With nothing expected, even a default-valued input must not match.
    EXPECT_FALSE(seq.IsMatchPeek(0));
    EXPECT_EQ(seq.DequeueSequence(), std::nullopt);

    seq.AddSequence(4);
    seq.AddSequence(5);
    EXPECT_TRUE(seq.IsMatchPeek(4));
    seq.AddSequence(6);  // expected after what is still waiting
    EXPECT_EQ(seq.Count(), 2u);
    EXPECT_EQ(seq.DequeueSequence(), 5);
    EXPECT_TRUE(seq.IsMatchPeek(6));

    // Replacing drops the old entries and starts at the top of the new ones.
    seq.AddSequences({7, 8});
    EXPECT_EQ(seq.GetInitialSequences(), (std::vector<int>{7, 8}));
    EXPECT_EQ(seq.Count(), 2u);
    EXPECT_TRUE(seq.IsMatchPeek(7));
    // ResetSequences refills the waiting entries, including the 7 just matched, and returns the
    // initial list.
    EXPECT_EQ(seq.ResetSequences(), (std::vector<int>{7, 8}));
    EXPECT_EQ(seq.Count(), 2u);

    seq.ClearAll();
    EXPECT_EQ(seq.Count(), 0u);
    EXPECT_TRUE(seq.GetInitialSequences().empty());
}

// A matcher with its own comparison, as play code may make one.
class CaseBlindSequence : public CSequence<std::string> {
public:
    using CSequence::CSequence;
    bool Compare(const std::string& x, const std::string& y) const override { return StringExt::IsEqual(x, y); }
};

TEST(CSequenceTest, ASubclassComparisonDecidesTheMatch) {
    CaseBlindSequence seq(std::vector<std::string>{"Red", "Blue"});
    // The inputs differ from the entries in letter case only, so they match through the override;
    // the plain matcher below refuses the same input.
    EXPECT_TRUE(seq.IsMatchPeek("RED"));
    EXPECT_TRUE(seq.IsMatchPeek("blue"));
    CSequence<std::string> strict(std::vector<std::string>{"Red"});
    EXPECT_FALSE(strict.IsMatchPeek("RED"));
}

}  // namespace
