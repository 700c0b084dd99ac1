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

std::string ByDocument(auto& record) {
    Json out;
    Fields w = Fields::Writer(out);
    w.EncodeTo(record, out);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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
    const float floats[] = {0.1f, 1e-05f, 1.0f, -0.0f, 0.0f, 1.235f, -0.001f, 359.999f, 3.4028235e38f,
                            1.17549435e-38f, 1.4e-45f, 16777216.0f, 0.35f, 1e10f, -123456.789f,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 1e-05, 1.0, -0.0, 1e300, 5e-324, 2.2250738585072014e-308, 123456789012345678.0,
                              0.30000000000000004, -1e21, 1e21};
    const int64_t ints[] = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 42};
    const std::string strings[] = {"",
                                   "plain",
                                   "quote \" backslash \\ slash /",
                                   "\n\t\r\b\f and \x01\x1f\x7f",
                                   "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\x88",
                                   "broken \xff\xfe utf-8 \xc3",
                                   std::string("nul\0inside", 10),
                                   std::string(600, 'x') + "\"end"};
    size_t cases = 0;
    for (float fv : floats)
        for (const std::string& s : strings) {
            Everything e;
            e.flag = (cases % 2) == 1;
            e.i = static_cast<int>(cases) - 40;
            e.big = ints[cases % std::size(ints)];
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
            SCOPED_TRACE(cases);
            ASSERT_EQ(ByText(e), ByDocument(e));
            ++cases;
        }
    EXPECT_EQ(cases, std::size(floats) * std::size(strings));
}

TEST(FieldsTextTest, EmptyRecordsAndListsMatch) {
    Empty empty;
    EXPECT_EQ(ByText(empty), "{}");
    EXPECT_EQ(ByText(empty), ByDocument(empty));
    Everything defaults;
    EXPECT_EQ(ByText(defaults), ByDocument(defaults));
    std::vector<Inner> none;
    EXPECT_EQ(ByText(none), "[]");
    std::vector<Empty> empties(3);
    EXPECT_EQ(ByText(empties), "[{},{},{}]");
    EXPECT_EQ(ByText(empties), ByDocument(empties));
}

}  // namespace
