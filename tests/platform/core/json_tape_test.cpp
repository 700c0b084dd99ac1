/*
 * Compares the tape reader with the nlohmann document parser by feeding both the same texts and
 * expecting equal results. Raw values go through JsonTape::Parse and back to a document with
 * ToJson, while records go through JsonRecord::FromJsonValue on one side and JsonRecord::FromJson
 * on the other. Accepted texts must agree in content and order, and record reads must also agree
 * in the warnings they log. The tests share no state beyond the log, which LogCapture listens to
 * for as long as it lives.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/log_capture.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/core/json_tape.h"
#include "platform/core/json_view.h"
#include "platform/physics/layer_mask.h"

using namespace platform;

namespace {

// Serves both as a single member and as a list element, so one type covers both ways of nesting.
// The defaults are not blank, which lets a dump tell a member left alone from one that was zeroed.
struct Inner {
    std::string name = "none";
    Vector2 at{1, 1};
    void Describe(Fields& f) {
        f.Field("name", name);
        f.Field("at", at);
    }
    bool operator==(const Inner&) const = default;
};

struct Record {
    bool flag = false;
    int count = 7;
    uint8_t small = 3;
    // The first text below sets this to 18446744073709551615, the largest uint64_t, which would
    // lose digits on any path through a double or a signed integer.
    uint64_t huge = 5;
    float ratio = 0.5f;
    double exact = 2.5;
    std::string text = "default";
    Vector3 spot{1, 2, 3};
    Color tint{1, 1, 1, 1};
    std::vector<int> numbers{9};
    std::vector<Inner> inners;
    Inner one;
    LayerMask mask{5};
    AnimationCurve curve;
    // The names given here are the only keys the record knows. The texts below use "stray" and
    // "other" to be unknown to it, and "extra" to be unknown to the nested one.
    void Describe(Fields& f) {
        f.Field("flag", flag);
        f.Field("count", count);
        f.Field("small", small);
        f.Field("huge", huge);
        f.Field("ratio", ratio);
        f.Field("exact", exact);
        f.Field("text", text);
        f.Field("spot", spot);
        f.Field("tint", tint);
        f.Field("numbers", numbers);
        f.Field("inners", inners);
        f.Field("one", one);
        f.Field("mask", mask);
        f.Field("curve", curve);
    }
};

// Record has no operator==, so two records are compared through the JSON they write.
std::string Dump(const Record& r) { return JsonRecord::ToJson(r); }

// Copies the texts out, so the result stays fixed while the capture goes on recording. Levels are
// dropped: a comparison of two results covers wording, number and order of lines.
std::vector<std::string> Lines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) out.push_back(l.text);
    return out;
}

}  // namespace

// The tape accepts what the document parser accepts, and holds the same values in the same
// order: number kinds, escapes, empty containers, and a repeated key (first place, last value).
TEST(JsonTapeTest, HoldsWhatTheDocumentHolds) {
    // The long integers sit on the edges of 64 bits: 18446744073709551615 and -9223372036854775808
    // still fit an integer, and the neighbour past each one has to become a floating-point number.
    const char* texts[] = {
        R"({"a": 1, "b": [1, -2, 3.5, "x", true, false, null], "c": {}, "d": []})",
        R"({"a": 1, "b": 2, "a": {"c": [3]}})",
        R"([18446744073709551615, -9223372036854775808, 18446744073709551616, -9223372036854775809, 0.1, -0.0, 1E5])",
        R"(["\u00e9\ud83d\ude00", "tab\tand\"quote\\", ""])",
        R"(  42  )",
        R"("just text")",
        R"(null)",
        // Refused by both.
        R"({"a": 1,})", R"([1 2])", R"({"a": 1} x)", R"(// note
        {"a": 1})", R"([NaN])", R"({"a" 1})", "[\"\xff\"]", R"(["\ud800"])", R"(1e400)", "",
    };
    for (const char* text : texts) {
        // The last argument turns exceptions off, so a bad text comes back as a discarded value
        // that can be compared with the tape's empty result.
        const Json dom = Json::parse(text, nullptr, false);
        const auto tape = JsonTape::Parse(text);
        ASSERT_EQ(tape.has_value(), !dom.is_discarded()) << text;
        if (!tape) continue;
        const Json copy = tape->Root().ToJson();
        // The dump catches what equality lets pass: 1 equals 1.0 and 0.0 equals -0.0 as values,
        // but they are written differently.
        EXPECT_EQ(copy.dump(), dom.dump()) << text;
        EXPECT_EQ(copy, dom) << text;
    }
}

TEST(JsonTapeTest, ViewsReadTheLastOfARepeatedKeyAndWalkInOrder) {
    const auto tape = JsonTape::Parse(R"({"k": 1, "list": [10, 20, 30], "k": "two", "empty": {}})");
    ASSERT_TRUE(tape);
    const JsonView root = tape->Root();
    // The tape keeps both entries of the repeated key, so the size is 4 although there are only
    // three distinct keys.
    EXPECT_EQ(root.size(), 4u);
    size_t ordinal = 0;
    // The ordinal is the entry's place among all members, repeats included. "k" stands at 0 and 2,
    // and the last one is found, so it is 2.
    const JsonView k = root.find("k", &ordinal);
    ASSERT_TRUE(k.is_string());
    EXPECT_EQ(k.string(), "two");
    EXPECT_EQ(ordinal, 2u);
    EXPECT_FALSE(root.find("missing").valid());
    EXPECT_FALSE(root.find("list").find("x").valid()) << "an array has no members";
    std::vector<int64_t> list;
    for (const JsonView e : root.find("list")) list.push_back(e.integer());
    EXPECT_EQ(list, (std::vector<int64_t>{10, 20, 30}));
    std::vector<std::string> keys;
    // An explicit iterator is used because the key is read from the iterator, while a range-for
    // hands out only the value.
    for (auto it = root.begin(); it != root.end(); ++it) keys.emplace_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "list", "k", "empty"}));
    EXPECT_TRUE(root.find("empty").empty());
}

// A value nested far deeper than any reader goes is copied to a document without recursion,
// and its depth is known without walking it.
TEST(JsonTapeTest, DeepValuesAreCopiedWithoutRecursion) {
    const size_t depth = 200000;
    const std::string text = std::string(depth, '[') + "1" + std::string(depth, ']');
    // The limit has to be passed, since the default one refuses a text this deep. A depth equal to
    // the limit is still accepted.
    const auto tape = JsonTape::Parse(text, depth);
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->Depth(), depth);
    const Json copy = tape->Root().ToJson();
    // Walks down by pointer in a loop, so the check itself needs no stack per level. The innermost
    // 1 is not an array and adds no level.
    const Json* inner = &copy;
    size_t levels = 0;
    while (inner->is_array()) {
        inner = &(*inner)[0];
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(*inner, 1);
}

// Reading a record from the tape gives the document's result, value for value and warning for
// warning, for good data, bad values, unknown and repeated keys and values a codec reads.
TEST(JsonTapeTest, RecordsReadFromATapeMatchTheDocument) {
    // The four texts are, in order: fitting values with some at the edge of their range, values of
    // the wrong kind or range, unknown and repeated keys, and short or empty lists.
    const char* texts[] = {
        R"({"flag": true, "count": -4, "small": 255, "huge": 18446744073709551615, "ratio": 0.25,
            "exact": 1e300, "text": "caf\u00e9", "spot": {"x": 4, "z": 6}, "tint": "#FF000080",
            "numbers": [1, 2.0, 3], "inners": [{"name": "a", "at": [2, 3]}, {"at": {"y": 9}}],
            "one": {"name": "b"}, "mask": 4294967295,
            "curve": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]})",
        R"({"flag": 1, "count": 1e300, "small": -1, "huge": -1, "ratio": "x", "exact": [1],
            "text": 5, "spot": [1], "tint": [1, 2], "numbers": [1, "two", 3.5, 4], "inners": {},
            "one": [], "mask": "all", "curve": 7})",
        R"({"count": 1, "stray": [1, 2], "count": 2, "one": {"name": "c", "extra": {}, "extra": 1},
            "stray": null, "other": 0, "inners": [{"name": "d"}, 5, null]})",
        R"({"tint": [0.5, 0.25, 0.125], "spot": [1, 2], "numbers": [], "inners": [], "curve": [[0, 1], [2, 3]]})",
    };
    for (const char* text : texts) {
        const Json dom = Json::parse(text);
        // Both records start from the same defaults, so a field that both readers leave alone
        // still compares equal.
        Record fromDom, fromTape;
        LogCapture domLog;
        ASSERT_TRUE(JsonRecord::FromJsonValue(dom, fromDom, "r.json")) << text;
        // Taken before the second read, because domLog is still alive then and would also record
        // the tape's warnings.
        const std::vector<std::string> domLines = Lines(domLog);
        LogCapture tapeLog;
        ASSERT_EQ(JsonRecord::FromJson(text, fromTape, "r.json"), JsonRecord::ParseResult::Ok) << text;
        EXPECT_EQ(Dump(fromTape), Dump(fromDom)) << text;
        EXPECT_EQ(Lines(tapeLog), domLines) << text;
    }
}

// A key repeated in the text is one key, as in a document: asked for, its last value counts;
// unknown, it is reported once.
TEST(JsonTapeTest, RepeatedKeysAreOneKey) {
    Record r;
    LogCapture log;
    // Both keys appear twice inside the nested object: "name" is known and must end as "y", "odd"
    // is unknown and must give one warning rather than two.
    ASSERT_EQ(JsonRecord::FromJson(R"({"one": {"name": "x", "odd": 1, "name": "y", "odd": 2}})", r, "r.json"),
              JsonRecord::ParseResult::Ok);
    EXPECT_EQ(r.one.name, "y");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "unknown key \"odd\""), 1) << testing::PrintToString(Lines(log));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "unknown key \"name\""), 0);
}
