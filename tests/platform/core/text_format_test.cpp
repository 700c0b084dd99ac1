/*
 * Checks both directions between HTML colour text and Color: parsing, which reports success and
 * fills an output argument, and formatting to hex digits without the leading #. Comparisons of
 * parsed colours go through Color32, so they are made on whole bytes.
 */
#include <gtest/gtest.h>

#include "platform/core/text_format.h"

using namespace platform;

namespace {

TEST(TextFormatTest, HtmlColoursParseOrLeaveTheColourUnchanged) {
    // A short form doubles each digit: in #f008 the final 8 becomes 0x88, which is 136. Without
    // alpha digits the colour is opaque.
    struct Case {
        const char* text;
        bool ok;
        Color32 expected;
    } cases[] = {
        {"#F00", true, {255, 0, 0, 255}},
        {"#f008", true, {255, 0, 0, 136}},
        {"#1E2A44", true, {0x1E, 0x2A, 0x44, 255}},
        {"#1e2a4480", true, {0x1E, 0x2A, 0x44, 0x80}},
        {"red", true, {255, 0, 0, 255}},
        {"LightBlue", true, {173, 216, 230, 255}},
        {"#12345", false, {}},
        {"#GGGGGG", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
        {"123456", false, {}},
    };
    for (const auto& c : cases) {
        // None of the expected colours equals this start value, so a failed parse that wrote to it
        // would show.
        Color out{0.25f, 0.5f, 0.75f, 1};
        EXPECT_EQ(TextFormat::TryParseHtmlColor(c.text, out), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(Color32(out), c.expected) << c.text;
        else
            EXPECT_EQ(out, (Color{0.25f, 0.5f, 0.75f, 1})) << c.text << " leaves the colour unchanged";
    }
}

TEST(TextFormatTest, FormatsUpperCaseHexOfTheByteColour) {
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex. Alpha 0.2 gives 51, or 33.
    EXPECT_EQ(TextFormat::ToHtmlStringRGB(Color{1, 0.5f, 0, 0.2f}), "FF8000");
    EXPECT_EQ(TextFormat::ToHtmlStringRGBA(Color{1, 0.5f, 0, 0.2f}), "FF800033");
    EXPECT_EQ(TextFormat::ToHtmlStringRGBA(Color{2, -1, 0, 1}), "FF0000FF") << "clamped when drawn to bytes";
}

}  // namespace
