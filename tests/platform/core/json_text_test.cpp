#include "platform/core/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/json_tape.h"
#include "platform/data/json_record.h"
#include "platform/data/scene_file.h"
#include "platform/resources/resources.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// An object member nested `depth` levels and followed by another key: copying the deep member
// when the member list grows recursed once per level, so the parse itself ran out of stack.
std::string DeepMemberThenKey(size_t depth, const std::string& inner = "") {
    return R"({"m_format":"x","deep":)" + std::string(depth, '[') + inner + std::string(depth, ']') +
           R"(,"m_platformVersion":[]})";
}

struct Named {
    std::string name;
    void Describe(Fields& f) { f.Field("name", name); }
};

// Every reader stops at the first level past the bound, whatever the text's size, and tells a
// text too deep apart from one that is no JSON; the bound itself still reads.
TEST(JsonTextTest, EveryReaderRefusesTextsNestedPastTheBoundWhileReadingThem) {
    const size_t bound = JsonText::kMaxDepth;
    // The root object is one level: a member of bound - 1 arrays is exactly at the bound.
    const std::string atBound = DeepMemberThenKey(bound - 1);
    const std::string pastBound = DeepMemberThenKey(bound);
    const std::string bomb = DeepMemberThenKey(100'000);
    // "-0" sends the tape to the library's own parser; without it the fast one reads it.
    const std::string slowBomb = DeepMemberThenKey(100'000, "-0");

    for (const std::string* text : {&pastBound, &bomb, &slowBomb}) {
        const std::string what = std::to_string(text->size()) + " bytes";
        bool tooDeep = false;
        EXPECT_FALSE(JsonText::Parse(*text, bound, &tooDeep)) << what;
        EXPECT_TRUE(tooDeep) << what;
        tooDeep = false;
        EXPECT_FALSE(JsonText::Within(*text, bound, &tooDeep)) << what;
        EXPECT_TRUE(tooDeep) << what;
        tooDeep = false;
        EXPECT_FALSE(JsonTape::Parse(*text, bound, &tooDeep)) << what;
        EXPECT_TRUE(tooDeep) << what;
        EXPECT_FALSE(JsonTape::Parse(*text)) << what << ": the default bound is the same";
        Named record;
        EXPECT_EQ(JsonRecord::FromJson(*text, record), JsonRecord::ParseResult::Malformed) << what;
    }

    bool tooDeep = true;
    const std::optional<Json> j = JsonText::Parse(atBound, bound, &tooDeep);
    ASSERT_TRUE(j);
    EXPECT_FALSE(tooDeep);
    EXPECT_EQ((*j)["m_format"], "x");
    EXPECT_TRUE(j->contains("m_platformVersion"));
    const auto tape = JsonTape::Parse(atBound, bound, &tooDeep);
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->Depth(), bound);
    EXPECT_FALSE(tooDeep);

    // Text that is not JSON is refused as such.
    for (std::string_view bad : {"{\"a\": ", "[1,]", "{} {}", ""}) {
        tooDeep = true;
        EXPECT_FALSE(JsonText::Parse(bad, bound, &tooDeep)) << bad;
        EXPECT_FALSE(tooDeep) << bad;
        tooDeep = true;
        EXPECT_FALSE(JsonTape::Parse(bad, bound, &tooDeep)) << bad;
        EXPECT_FALSE(tooDeep) << bad;
    }
    // The tighter bound a reader gives is the one kept.
    EXPECT_FALSE(JsonText::Parse("[[[1]]]", 2));
    EXPECT_TRUE(JsonText::Parse("[[[1]]]", 3));
}

class JsonResourcesTest : public testing_support::AppTest {};

// Resources read as documents (project settings, sprite settings, animator data) and as tapes
// (scenes, templates) refuse the shape with their usual error instead of crashing.
TEST_F(JsonResourcesTest, DeepResourcesAreRefusedWithTheLoadersError) {
    testing_support::TempDir dir;
    const std::string bomb = DeepMemberThenKey(100'000);
    dir.Write("Deep.json", bomb);
    dir.Write("Templates/Deep.json", R"({"name":"T","x":)" + bomb + "}");
    dir.Write("Fine.json", DeepMemberThenKey(3));
    Resources::SetRoot(dir.path());

    EXPECT_FALSE(Resources::LoadJson("Deep"));
    EXPECT_TRUE(log.Contains("Deep: nested deeper than 128 levels; the file is refused"));
    log.Clear();
    EXPECT_FALSE(Resources::LoadJsonTape("Deep"));
    EXPECT_TRUE(log.Contains("Deep: nested deeper than 128 levels; the file is refused"));
    EXPECT_EQ(SceneFile::LoadTemplate("Templates/Deep"), nullptr);
    EXPECT_TRUE(Resources::LoadJson("Fine"));
    EXPECT_TRUE(Resources::LoadJsonTape("Fine"));
}

}  // namespace
