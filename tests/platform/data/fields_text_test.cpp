// The text writer against the document it replaces: every byte must match, numbers included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/gradient.h"
#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "platform/particles/min_max_curve.h"
#include "platform/physics/layer_mask.h"

using namespace platform;

namespace {

// The reference side: builds a JSON document and prints it without spaces or line breaks. Valid
// UTF-8 is kept as it is, and broken bytes become the replacement character instead of throwing.
std::string ByDocument(auto& record) {
    Json out;
    Fields w = Fields::Writer(out);
    w.EncodeTo(record, out);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The side under test: writes the text directly, with no document in between.
std::string ByText(const auto& record) {
    std::string out;
    Fields::WriteText(record, out);
    return out;
}

struct Inner {
    std::string name;
    float value = 0;
    void Describe(Fields& f) {
        f.Field("name", name);
        f.Field("value", value);
    }
};

enum class Side : uint8_t { Left, Right };

// One record with many kinds of field, so a single comparison covers them together. A new kind of
// field needs a member and a line in Describe to be covered. The curve and the ref keep their
// defaults in these tests.
struct Everything {
    bool flag = false;
    int i = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    float single = 0;
    double d = 0;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Rect rect;
    Color color;
    Side side = Side::Left;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<Inner> inners;
    Inner inner;
    LayerMask mask{0};
    MinMaxCurve curve{0};
    Ref<Node> ref;
    void Describe(Fields& f) {
        f.Field("flag", flag);
        f.Field("i", i);
        f.Field("big", big);
        f.Field("ubig", ubig);
        f.Field("single", single);
        f.Field("d", d);
        f.Field("s", s);
        f.Field("v2", v2);
        f.Field("v3", v3);
        f.Field("rect", rect);
        f.Field("color", color);
        f.Field("side", side);
        f.Field("floats", floats);
        f.Field("strings", strings);
        f.Field("inners", inners);
        f.Field("inner", inner);
        f.Field("mask", mask);
        f.Field("curve", curve);
        f.Field("ref", ref);
    }
};

struct Empty {
    void Describe(Fields&) {}
};

TEST(FieldsTextTest, TrickyValuesWriteTheSameBytesAsTheDocument) {
    // Includes both zeros, the largest float, the smallest normal and subnormal ones, and the
    // non-finite values JSON cannot express.
    const float floats[] = {0.1f, 1e-05f, 1.0f, -0.0f, 0.0f, 1.235f, -0.001f, 359.999f, 3.4028235e38f,
                            1.17549435e-38f, 1.4e-45f, 16777216.0f, 0.35f, 1e10f, -123456.789f,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 1e-05, 1.0, -0.0, 1e300, 5e-324, 2.2250738585072014e-308, 123456789012345678.0,
                              0.30000000000000004, -1e21, 1e21};
    const int64_t ints[] = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 42};
    // Covers the short escapes, control characters, multi-byte and broken UTF-8, and a long run
    // before a quote. The string with a zero byte needs its length of 10 given, or it would end
    // after three characters.
    const std::string strings[] = {"",
                                   "plain",
                                   "quote \" backslash \\ slash /",
                                   "\n\t\r\b\f and \x01\x1f\x7f",
                                   "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\x88",
                                   "broken \xff\xfe utf-8 \xc3",
                                   std::string("nul\0inside", 10),
                                   std::string(600, 'x') + "\"end"};
    // The running number picks the other values, so they vary without more nested loops. Case 0
    // has i at -40 and its three lists empty; case 1 has i at -39 and all three filled.
    size_t cases = 0;
    for (float fv : floats)
        for (const std::string& s : strings) {
            Everything e;
            e.flag = (cases % 2) == 1;
            e.i = static_cast<int>(cases) - 40;
            e.big = ints[cases % std::size(ints)];
            // Every third case takes the largest unsigned value, which does not fit a signed
            // 64-bit integer.
            e.ubig = cases % 3 == 0 ? std::numeric_limits<uint64_t>::max() : cases;
            e.single = fv;
            e.d = doubles[cases % std::size(doubles)];
            e.s = s;
            e.v2 = {fv, -fv};
            e.v3 = {fv, 0.5f, 1e-7f};
            e.rect = {fv, 1, 2.5f, 0.1f};
            e.color = {fv, 0.2f, 0.3f, 1};
            e.side = cases % 2 ? Side::Right : Side::Left;
            if (cases % 4 != 0) e.floats = {fv, 0.1f, -0.0f};
            if (cases % 5 != 0) e.strings = {s, "", "\xe2\x80\x8f"};
            if (cases % 3 != 0) e.inners = {Inner{s, fv}, Inner{}, Inner{"\\", 1e-5f}};
            e.inner = Inner{s, -fv};
            e.mask = LayerMask{static_cast<int>(cases)};
            // Names the case number when the comparison fails.
            SCOPED_TRACE(cases);
            ASSERT_EQ(ByText(e), ByDocument(e));
            ++cases;
        }
    // 17 floats by 8 strings make 136 cases, so the loops cannot have been skipped.
    EXPECT_EQ(cases, std::size(floats) * std::size(strings));
}

TEST(FieldsTextTest, EmptyRecordsAndListsMatch) {
    Empty empty;
    EXPECT_EQ(ByText(empty), "{}");
    EXPECT_EQ(ByText(empty), ByDocument(empty));
    Everything defaults;
    EXPECT_EQ(ByText(defaults), ByDocument(defaults));
    std::vector<Inner> none;
    // A list can be the top-level value too, not just a record.
    EXPECT_EQ(ByText(none), "[]");
    // Elements without fields still need commas between them.
    std::vector<Empty> empties(3);
    EXPECT_EQ(ByText(empties), "[{},{},{}]");
    EXPECT_EQ(ByText(empties), ByDocument(empties));
}

}  // namespace

namespace {

// Wraps one value under a short key, so each number type can be compared without the noise of a
// large record.
template <class T>
struct Scalar {
    T v{};
    void Describe(Fields& f) { f.Field("v", v); }
};

template <class T>
void ExpectScalarsMatch(std::initializer_list<T> values) {
    for (T v : values) {
        Scalar<T> s{v};
        // The expected text serves as the label of a failing value.
        SCOPED_TRACE(ByDocument(s));
        EXPECT_EQ(ByText(s), ByDocument(s));
    }
}

// A record whose one key is data, so that keys needing escapes reach the writer too.
struct Keyed {
    std::string key;
    std::string value;
    void Describe(Fields& f) {
        // The fields on both sides show that an escaped key does not disturb its neighbours.
        f.Field("before", value);
        f.Field(key, value);
        f.Field("after", value);
    }
};

TEST(FieldsTextTest, NumbersAreWrittenStraightWithTheDocumentsBytes) {
    // 1e15 and 1e16 lie around the change from fixed to exponent form. 9007199254740993 is 2^53 +
    // 1, which a double cannot hold, so it is rounded before it reaches the writer.
    ExpectScalarsMatch<double>({0.1, 1e-05, 1.0, -0.0, 0.0, 3.4e38, 1e-45, -1e-45, 1.235, 359.999, 100000.0,
                                123456789012345.0, 1e15, 1e16, 9007199254740993.0, -2.5, 1e-4, 1e-5, 0.001,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::infinity()});
    ExpectScalarsMatch<float>({0.1f, 1e-05f, 1.0f, -0.0f, 3.4e38f, 1e-45f, 0.35f, -90.0f, 16777217.0f,
                               std::numeric_limits<float>::infinity()});
    ExpectScalarsMatch<int32_t>({0, 1, -1, 42, -1000000, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()});
    // The same number as an integer must keep its last digit, which a detour through double would
    // lose.
    ExpectScalarsMatch<int64_t>({9007199254740993LL, -9007199254740993LL, std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max()});
    ExpectScalarsMatch<uint64_t>({0u, 10u, std::numeric_limits<uint64_t>::max()});
    // A byte must come out as a number, not as a character.
    ExpectScalarsMatch<uint8_t>({0, 255});
    ExpectScalarsMatch<bool>({false, true});
    ExpectScalarsMatch<Side>({Side::Left, Side::Right});
}

TEST(FieldsTextTest, EscapesAnywhereInKeysAndStringsMatchTheDocument) {
    // Every length around the eight-character steps the plain check takes, with each kind of
    // character that needs escaping (or the library's handling) at every position.
    const char escapable[] = {'"', '\\', '\n', '\x01', '\x1f', '\x7f', '\x80', '\xc3', ' ', '~'};
    // 25 is three steps of eight and one left over, so the odd character lands at the start,
    // middle and end of a step and in the remainder. Positions 7 and 8, for example, fall on
    // either side of the first step's end.
    for (size_t length = 1; length <= 25; ++length)
        for (size_t at = 0; at < length; ++at)
            for (char odd : escapable) {
                std::string text(length, 'k');
                text[at] = odd;
                Keyed record{text, text};
                // The cast to unsigned char makes 0x80 show as 128 and not as a negative number.
                SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " char "
                                                << static_cast<int>(static_cast<unsigned char>(odd)));
                ASSERT_EQ(ByText(record), ByDocument(record));
            }
}

TEST(FieldsTextTest, ALargeDocumentIsWrittenWholeAfterWhatTheTextHeld) {
    // Each record takes 48 characters, so the text is about 245000 long, well beyond what a small
    // fixed buffer would hold.
    std::vector<Inner> many(5000, Inner{"name \"quoted\" \\ here", 0.125f});
    std::string out = "prefix:";
    Fields::WriteText(many, out);
    // WriteText must append: the prefix stays in front and is neither overwritten nor escaped.
    EXPECT_EQ(out, "prefix:" + ByDocument(many));
}

}  // namespace

namespace {

TEST(FieldsTextTest, WholeNumbersMatchTheDocumentAtEveryMagnitude) {
    // The writer prints whole numbers itself; the library decides elsewhere (up to 1e15 fixed,
    // beyond it with an exponent), so every digit count on both sides of that line is tried.
    std::vector<double> doubles;
    for (int i = -3000; i <= 3000; ++i) doubles.push_back(i);
    double power = 1;
    // power is 1 in the first round and 1e17 in the last. At 1000 the values are 1000, 999, 1001,
    // 3000, 9500 and 123456789012345, so both sides of each change in digit count are tried.
    for (int digits = 1; digits <= 18; ++digits, power *= 10)
        for (double v : {power, power - 1, power + 1, 3 * power, 9.5 * power, 123456789012345678.0 / power})
            for (double sign : {1.0, -1.0}) doubles.push_back(sign * std::trunc(v));
    // A fixed start makes the pseudo-random values the same on every run, so a failure can be
    // repeated. The unsigned arithmetic wraps by definition.
    uint64_t state = 7;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift leaves 50 bits, which fit a signed 64-bit integer without turning negative.
        // Taking off 1e15 then gives whole numbers from -1e15 up to about 1.26e14, which a double
        // holds exactly.
        doubles.push_back(static_cast<double>(static_cast<int64_t>(state >> 14) % 2000000000000000) - 1e15);
    }
    for (double v : doubles) {
        Scalar<double> s{v};
        ASSERT_EQ(ByText(s), ByDocument(s)) << v;
    }
    std::vector<float> floats;
    for (int i = -3000; i <= 3000; ++i) floats.push_back(static_cast<float>(i));
    // Values around 2^23 and 2^24, where floats stop holding halves and then odd numbers:
    // 8388608.5f is already rounded to a whole number.
    for (float v : {16777215.0f, 16777216.0f, 16777218.0f, 8388607.0f, 8388608.5f, 1e7f, 1e8f, 1e9f, -1e7f, 123456.0f})
        floats.push_back(v);
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Gives whole numbers from -20000000 to 19999999, reaching past 2^24 on both sides, where
        // the conversion to float may round to a neighbouring whole number. The state carries on
        // from the loop for doubles, so changing that loop changes these values too.
        floats.push_back(static_cast<float>(static_cast<int32_t>(state >> 33) % 40000000 - 20000000));
    }
    for (float v : floats) {
        Scalar<float> s{v};
        ASSERT_EQ(ByText(s), ByDocument(s)) << v;
    }
}

}  // namespace
