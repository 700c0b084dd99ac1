/*
 * Checks CTypeWriter, which moves queued texts one character at a time onto a single growing text.
 * A Write call loads the next queued text, waits, types one character or reports the end, so the
 * number of calls matters as much as the time passed.
 */
#include "framework/view/c_type_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
    bool result;
    std::string text;
    bool operator==(const Call&) const = default;
};

std::vector<Call> Type(CTypeWriter& writer, float dt, int calls) {
    std::vector<Call> out;
    for (int i = 0; i < calls; ++i) {
        // The leftover content shows that Write replaces its output on each call; once finished it
        // must give an empty string.
        std::string txt = "stale";
        const bool r = writer.Write(dt, txt);
        out.push_back({r, txt});
    }
    return out;
}

TEST(CTypeWriterTest, TypesQueuedTextsOntoOneGrowingText) {
    CTypeWriter writer(0.1f);
    writer.AddText("ab");
    writer.AddText("c");
    EXPECT_TRUE(writer.IsTyping());
    const std::vector<Call> expected = {
        {true, ""},     // loading "ab"
        {true, "a"},    {true, "ab"},
        {true, "ab"},   // loading "c"
        {true, "abc"},
        {false, ""},
    };
    // 0.15 exceeds 0.1 on each call, so two loads, three characters and the closing false make six
    // calls.
    EXPECT_EQ(Type(writer, 0.15f, 6), expected);
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(writer.curText(), "abc");
}

TEST(CTypeWriterTest, AtMostOneCharacterPerCallAndOnlyOnceTheTimeIsExceeded) {
    CTypeWriter writer(0.1f);
    writer.AddText("xyz");
    std::string txt;
    writer.Write(0.0f, txt);  // loads
    // 0.05 + 0.05 reaches the duration without exceeding it; the third passes it.
    EXPECT_EQ(Type(writer, 0.05f, 3), (std::vector<Call>{{true, ""}, {true, ""}, {true, "x"}}));
    // A huge step still types one character: the overshoot is dropped.
    EXPECT_EQ(Type(writer, 5.0f, 1), (std::vector<Call>{{true, "xy"}}));
}

TEST(CTypeWriterTest, CharactersAreCodePoints) {
    CTypeWriter writer(0.0f);
    writer.AddText("é漢");
    // In UTF-8 these characters take two and three bytes, so typing by bytes would show broken
    // text along the way.
    const std::vector<Call> expected = {{true, ""}, {true, "é"}, {true, "é漢"}, {false, ""}};
    EXPECT_EQ(Type(writer, 0.01f, 4), expected);
}

TEST(CTypeWriterTest, ClearEmptiesEverything) {
    CTypeWriter writer(0.0f);
    writer.AddText("ab");
    writer.AddText("cd");
    Type(writer, 0.01f, 2);
    ASSERT_EQ(writer.curText(), "a");
    // Clears in mid-word with "b" and "cd" still waiting; the text typed afterwards must be "z",
    // not "az".
    writer.Clear();
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(writer.curText(), "");
    writer.AddText("z");
    EXPECT_EQ(Type(writer, 0.01f, 2), (std::vector<Call>{{true, ""}, {true, "z"}}));
}

}  // namespace
