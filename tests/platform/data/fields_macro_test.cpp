/*
 * Compares a record that names its fields one by one with one that lists them through the macro.
 * Both must produce the same text, and text written by one must read into the other. The member
 * name itself, prefix included, is the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/fields.h"
#include "platform/data/json_record.h"

using namespace platform;

namespace {

struct Spelled {
    bool m_on = false;
    int m_count = 0;
    std::string m_label;
    std::vector<float> m_steps;
    Color m_waterColor = Color::white();
    void Describe(Fields& f) {
        f.Field("m_on", m_on);
        f.Field("m_count", m_count);
        f.Field("m_label", m_label);
        f.Field("m_steps", m_steps);
        f.Field("tint", m_waterColor);
    }
};

// Must keep the members, their order and their defaults in step with Spelled, since the two texts
// are compared whole.
struct Listed {
    bool m_on = false;
    int m_count = 0;
    std::string m_label;
    std::vector<float> m_steps;
    Color m_waterColor = Color::white();
    void Describe(Fields& f) {
        QLLBY_FIELDS(f, m_on, m_count, m_label, m_steps);
        // This key differs from the member name, so it is spelled out; the macro and plain calls
        // can be mixed.
        f.Field("tint", m_waterColor);
    }
};

struct One {
    int m_only = 4;
    void Describe(Fields& f) { QLLBY_FIELDS(f, m_only); }
};

}  // namespace

TEST(FieldsMacroTest, WritesAndReadsWhatTheSpelledOutListDoes) {
    Spelled s{true, 7, "door \"3\"", {0.5f, 2}, Color(1, 0, 0, 0.5f)};
    Listed l{true, 7, "door \"3\"", {0.5f, 2}, Color(1, 0, 0, 0.5f)};
    const std::string text = JsonRecord::ToJson(s);
    EXPECT_EQ(JsonRecord::ToJson(l), text);
    EXPECT_NE(text.find("\"m_count\":7"), std::string::npos) << text;

    Listed back;
    ASSERT_EQ(JsonRecord::FromJson(text, back), JsonRecord::ParseResult::Ok);
    EXPECT_TRUE(back.m_on);
    EXPECT_EQ(back.m_count, 7);
    EXPECT_EQ(back.m_label, "door \"3\"");
    EXPECT_EQ(back.m_steps, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(JsonRecord::ToJson(back), text);
}

TEST(FieldsMacroTest, TheKeyIsTheMemberNameAsWritten) {
    One one;
    EXPECT_EQ(JsonRecord::ToJson(one), R"({"m_only":4})");
    // An unknown key is no error: the read is Ok and the member keeps its 4.
    ASSERT_EQ(JsonRecord::FromJson(R"({"only":1})", one), JsonRecord::ParseResult::Ok);
    EXPECT_EQ(one.m_only, 4);
    ASSERT_EQ(JsonRecord::FromJson(R"({"m_only":9})", one), JsonRecord::ParseResult::Ok);
    EXPECT_EQ(one.m_only, 9);
}
