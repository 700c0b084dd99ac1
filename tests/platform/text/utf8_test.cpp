/*
 * Checks the UTF-8 converter both ways: bytes to code points, with broken input turned into
 * U+FFFD, and code points back to bytes.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Utf8Test, DecodesEveryLengthAndReplacesBrokenBytes) {
    // One replacement comes out per rejected byte, so the three surrogate bytes give three U+FFFD,
    // not one.
    struct Case {
        std::string bytes;
        std::u32string cps;
    } cases[] = {
        {"A", U"A"},
        {"\xD0\xB6", U"\u0436"},              // ж
        {"\xE6\x97\xA5", U"\u65E5"},          // 日
        {"\xF0\x9F\x98\x80", U"\U0001F600"},  // four bytes
        {"\xC3", U"\uFFFD"},                  // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"a\xFFz", U"a\uFFFDz"},
    };
    for (auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.cps) << c.bytes;
}

TEST(Utf8Test, EncodesBackAndCountsCodePoints) {
    const std::u32string s = U"ру\u0301сский 中文 \U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(s)), s);
    // The combining accent in s counts as a code point of its own.
    EXPECT_EQ(Utf8::Length(Utf8::Encode(s)), s.size());
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
}

}  // namespace
