/*
 * Feeds out-of-range, non-finite, too deeply nested and self-referring data to the record, scene,
 * template and animator loaders. The tests tell two outcomes apart: a single bad value is dropped
 * with a logged message while the rest loads, and a document nested too deeply is refused as a
 * whole. The log is part of what is checked, so tests that count messages clear it between cases.
 * Files for the loaders are written to a temporary directory, which must become the Resources root
 * before anything is loaded from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/data/scene_file.h"
#include "platform/data/template.h"
#include "platform/particles/min_max_curve.h"
#include "platform/physics/layer_mask.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

enum class Size : uint8_t { Small, Large };

// Holds the field types whose ranges are tested. Apart from size, the defaults are not zero, so a
// value that was wrongly cut down to 0 differs from a default that was kept.
struct Numbers {
    int i = 7;
    int64_t big = 5;
    uint8_t small = 3;
    unsigned u = 4;
    float f = 1.5f;
    double d = 2.5;
    Vector2 v{1, 2};
    Size size = Size::Small;
    std::vector<float> list{9};
    LayerMask mask{5};
    MinMaxCurve curve{2};
    // The same list serves reading and writing, and its keys are the names the warnings quote
    // after a dot.
    void Describe(Fields& fields) {
        fields.Field("i", i);
        fields.Field("big", big);
        fields.Field("small", small);
        fields.Field("u", u);
        fields.Field("f", f);
        fields.Field("d", d);
        fields.Field("v", v);
        fields.Field("size", size);
        fields.Field("list", list);
        fields.Field("mask", mask);
        fields.Field("curve", curve);
    }
};

// "a" nested `depth` times: [[[...]]].
std::string Nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A chain of `depth` nodes, each the only child of the one before.
std::string DeepChildren(size_t depth) {
    // Depth 1 gives a node N holding Leaf. The text is built in loops, so a depth of 20000 uses no
    // call stack here.
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (size_t i = 0; i < depth; ++i) text += "]}";
    return text;
}

class BadDataTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }

    // Reads {key: value} into a fresh record; the value's text as JSON gives the case.
    Numbers Read(const std::string& key, const std::string& value) {
        // A fresh record means that a field the text does not set still has its default.
        Numbers n;
        const std::string text = "{\"" + key + "\": " + value + "}";
        // The result is Ok even for a refused value: one bad field costs that field, not the
        // record.
        EXPECT_EQ(JsonRecord::FromJson(text, n, "numbers.json"), JsonRecord::ParseResult::Ok) << text;
        return n;
    }
};

TEST_F(BadDataTest, NumbersOutsideTheirFieldsTypeKeepTheDefaultWithAWarning) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Many of these would turn into plausible values if simply cast: 4294967296 cut to 32 bits is
    // 0, 256 cut to a byte is 0, and 18446744073709551615 read as signed is -1. 3.5 is refused for
    // an int because it has a fraction, and 1e39 is above the largest float, about 3.4e38.
    const Case refused[] = {
        {"i", "1e19"},           {"i", "1e300"},    {"i", "-1e300"},
        {"i", "18446744073709551615"}, {"i", "2147483648"}, {"i", "-2147483649"},
        {"i", "3.5"},            {"big", "9223372036854775808"}, {"big", "1e19"},
        {"small", "256"},        {"small", "-1"},   {"u", "-1"},
        {"u", "4294967296"},     {"f", "1e300"},    {"f", "-1e39"},
        {"v", "[1e300, 0]"},     {"size", "300"},   {"size", "-1"},
        {"size", "1e300"},       {"mask", "4294967296"}, {"mask", "-2147483649"},
        {"curve", "1e300"},      {"curve", "[0, 1e300]"}, {"curve", "{\"min\": 0, \"max\": 1e39}"},
    };
    const Numbers defaults;
    for (const auto& c : refused) {
        // The count below must cover this case alone.
        log.Clear();
        Numbers n = Read(c.key, c.value);
        // Fields other than the one named are compared too, so a bad value must not spill into a
        // neighbour.
        EXPECT_EQ(n.i, defaults.i) << c.key << " " << c.value;
        EXPECT_EQ(n.big, defaults.big) << c.value;
        EXPECT_EQ(n.small, defaults.small) << c.value;
        EXPECT_EQ(n.u, defaults.u) << c.value;
        EXPECT_EQ(n.f, defaults.f) << c.value;
        EXPECT_EQ(n.v, defaults.v) << c.value;
        EXPECT_EQ(n.size, defaults.size) << c.value;
        EXPECT_EQ(n.mask.value, defaults.mask.value) << c.value;
        EXPECT_EQ(n.curve.mode, defaults.curve.mode) << c.value;
        EXPECT_EQ(n.curve.constantMax, defaults.curve.constantMax) << c.value;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, std::string(".") + c.key + ": bad value"), 1)
            << c.key << " " << c.value;
    }

    // The edges of each range still read.
    log.Clear();
    EXPECT_EQ(Read("i", "2147483647").i, std::numeric_limits<int>::max());
    EXPECT_EQ(Read("i", "-2147483648").i, std::numeric_limits<int>::min());
    // A number written with a decimal point is accepted for an int as long as it is whole.
    EXPECT_EQ(Read("i", "4.0").i, 4);
    EXPECT_EQ(Read("big", "9223372036854775807").big, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Read("small", "255").small, 255);
    EXPECT_EQ(Read("u", "4294967295").u, std::numeric_limits<unsigned>::max());
    EXPECT_FLOAT_EQ(Read("f", "3.4e38").f, 3.4e38f);
    EXPECT_EQ(Read("d", "1e300").d, 1e300);
    EXPECT_EQ(Read("size", "1").size, Size::Large);
    // A mask takes both the signed and the unsigned spelling of 32 bits: 4294967295 and -1 both
    // mean all bits set.
    EXPECT_EQ(Read("mask", "4294967295").mask.value, -1);
    EXPECT_EQ(Read("mask", "-1").mask.value, -1);
    EXPECT_EQ(Read("curve", "[1, 3e38]").curve.constantMax, 3e38f);
    EXPECT_EQ(Read("list", "[1, 1e300, 2]").list, (std::vector<float>{1, 2})) << "a bad entry is dropped";
    // The one warning comes from the dropped list entry, so the edge values above must have logged
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(BadDataTest, NothingNonFiniteIsWritten) {
    Numbers n;
    n.f = std::numeric_limits<float>::infinity();
    n.d = -std::numeric_limits<double>::infinity();
    n.v = Vector2{std::nanf(""), 1};
    n.list = {std::nanf(""), 2};
    const std::string text = JsonRecord::ToJson(n);
    // JSON has no way to write infinity or NaN, and the JSON library writes them as null, which
    // would not read back as a number.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    // One warning for each bad number, not for each field: f, d, the first part of v and the first
    // list entry.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "not a finite number"), 4);

    Numbers back;
    // Neither field starts at 0, so the zeros checked below must have come from the text.
    back.f = back.d = 9;
    ASSERT_EQ(JsonRecord::FromJson(text, back), JsonRecord::ParseResult::Ok);
    EXPECT_EQ(back.f, 0);
    EXPECT_EQ(back.d, 0);
    EXPECT_EQ(back.v, (Vector2{0, 1}));
    EXPECT_EQ(back.list, (std::vector<float>{0, 2}));
}

TEST_F(BadDataTest, WarningsQuoteAShortExcerptOfABadValue) {
    std::string longList = "[";
    for (int k = 0; k < 5000; ++k) longList += (k ? "," : "") + std::to_string(k);
    longList += "]";
    // Each value is wrong for an int in its own way: deep, long, a huge string, or nested objects.
    // Nested(100) sits inside one object, so 101 levels must still be within the limit for Read to
    // get Ok.
    const std::string values[] = {Nested(100), longList, "\"" + std::string(10000, 'x') + "\"",
                                  R"({"a": {"b": {"c": {"d": [1, 2, 3]}}}})"};
    for (const auto& v : values) {
        log.Clear();
        Read("i", v);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        // The bound covers the whole line, with file name and key, however large the value is. The
        // failure text is cut as well, to keep the test output readable.
        EXPECT_LT(log.lines().front().text.size(), 200u) << log.lines().front().text.substr(0, 300);
        EXPECT_NE(log.lines().front().text.find("numbers.json:  .i: bad value "), std::string::npos)
            << log.lines().front().text.substr(0, 300);
    }
}

TEST_F(BadDataTest, FilesNestedPastTheLimitAreRefusedWhole) {
    // A field expecting a number given 100k brackets, in a save record and in a scene.
    Numbers n;
    EXPECT_EQ(JsonRecord::FromJson("{\"i\": " + Nested(100000) + "}", n, "save.json"),
              JsonRecord::ParseResult::Malformed);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "save.json: nested deeper than"), 1);

    TempDir dir;
    // Each child adds two levels, its object and its children array, so 20000 nodes nest about
    // 40000 deep.
    dir.Write("Scenes/Deep.json", R"({"name": "Deep", "children": [)" + DeepChildren(20000) + "]}");
    dir.Write("Scenes/DeepValue.json", R"({"name": "Deep", "children": [{"name": "A", "components": [
        {"type": "SpriteRenderer", "order": )" + Nested(100000) + "}]}]}");
    dir.Write("Templates/Objects/Deep.json", DeepChildren(20000));
    Resources::SetRoot(dir.path());
    for (const char* scene : {"Scenes/Deep", "Scenes/DeepValue"}) {
        log.Clear();
        std::vector<std::unique_ptr<Node>> roots;
        EXPECT_FALSE(SceneFile::LoadScene(scene, roots)) << scene;
        // Nothing may be left half built: the caller gets no roots at all from a refused scene.
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(log.CountContaining(LogLevel::Error, std::string(scene) + ": nested deeper than"), 1) << scene;
    }
    EXPECT_EQ(Resources::Load<Template>("Templates/Objects/Deep"), nullptr);
    // This document is already parsed when it arrives, so the builder has to check the depth
    // itself and cannot rely on the file loader.
    EXPECT_TRUE(SceneFile::BuildRoots(Json::parse(R"({"children": [)" + DeepChildren(20000) + "]}"), "mem").empty());

    // Nesting within the limit still loads.
    auto ok = SceneFile::BuildTree(Json::parse(DeepChildren(40)), "ok.json");
    ASSERT_TRUE(ok);
    Node* n40 = ok.get();
    // Forty steps down from the first N reach the leaf, which shows that no level was lost.
    for (int k = 0; k < 40; ++k) n40 = n40->GetChild(0);
    EXPECT_EQ(n40->name(), "Leaf");
}

TEST_F(BadDataTest, NodeFieldsOutOfRangeKeepTheirDefaults) {
    // Each of the four fields is bad on its own, yet the node is still built and each field logs
    // one warning.
    auto root = SceneFile::BuildTree(Json::parse(R"({"name": "N", "layer": 4294967296, "rot": 1e300,
        "scale": 1e300, "pos": [1e300, 0]})"),
                                     "node.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(root->localEulerAngles(), Vector3(0, 0, 0));
    EXPECT_EQ(root->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(root->localPosition(), Vector3(0, 0, 0));
    for (const char* key : {"layer", "rot", "scale", "pos"})
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, std::string("for \"") + key + "\", default kept"), 1) << key;
}

TEST_F(BadDataTest, AnimatorDataNestedPastTheLimitIsRefused) {
    const std::string text = R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "speed": )" +
                             Nested(100000) + "}]}]}";
    // The parsed document is handed over directly, so the depth check under test belongs to
    // FromJson.
    EXPECT_EQ(AnimatorController::FromJson(Json::parse(text), "Animations/Deep.json"), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Animations/Deep.json: nested deeper than"), 1);

    auto c = AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "f", "type": "Float", "default": 1e300}, {"name": "n", "type": "Int", "default": 4294967296}],
        "layers": [{"name": "Base", "states": [{"name": "Idle", "speed": 1e300}]}]})"),
                                          "Animations/Huge.json");
    ASSERT_TRUE(c);
    // Single bad numbers do not refuse the controller: parameter defaults become 0 and the state's
    // speed becomes 1, the neutral values for each.
    EXPECT_EQ(c->parameters()[0].defaultFloat, 0);
    EXPECT_EQ(c->parameters()[1].defaultInt, 0);
    EXPECT_EQ(c->layers()[0].states[0].speed, 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "does not fit its type"), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "speed is not a number"), 1);
}

TEST_F(BadDataTest, ATemplateThatPlacesItselfIsRefusedInsteadOfLoadingForever) {
    TempDir dir;
    dir.Write("Templates/Objects/A.json", R"({"name": "A", "children": [{"template": "Templates/Objects/B"}]})");
    dir.Write("Templates/Objects/B.json", R"({"name": "B", "children": [{"template": "Templates/Objects/A"}]})");
    Resources::SetRoot(dir.path());
    // Loading A builds B, which asks for A while A is still loading. That inner request is refused
    // with one error, and the outer A still loads with B as its child.
    auto a = Resources::Load<Template>("Templates/Objects/A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->root()->GetChild(0)->name(), "B");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "template \"Templates/Objects/A\" places itself"), 1);
}

}  // namespace
