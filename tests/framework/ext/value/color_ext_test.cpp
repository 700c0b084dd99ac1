/*
 * Checks conversions between colours, hex text and lists of bytes or floats. Parsing accepts
 * several prefixes and lengths, and falls back to white with a logged warning when the text is
 * damaged. Parsed colours go through ExpectColor, which allows for float rounding, while byte
 * colours must match exactly.
 */
#include "framework/ext/value/color_ext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/log_capture.h"

namespace {

using platform::Color;
using platform::Color32;

// Compares channel by channel, because a value such as 128 / 255 may differ in its last bits. The
// text in what names the input when a check fails.
void ExpectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

TEST(ColorExtHex, ColorToHexIsUpperCaseRrggbbaa) {
    // Each channel takes two digits, with a leading zero where needed: 16 becomes 10 and 0 becomes
    // 00.
    EXPECT_EQ(ColorExt::ColorToHex(Color32{255, 16, 0, 255}), "FF1000FF");
    EXPECT_EQ(ColorExt::ColorToHex(Color32{0, 0, 0, 0}), "00000000");
    EXPECT_EQ(ColorExt::ColorToHex(Color32{171, 205, 239, 1}), "ABCDEF01");
}

TEST(ColorExtHex, HexToColorReadsSixOrEightDigits) {
    struct Case {
        const char* hex;
        Color expected;
    };
    // The prefixes # and 0x are dropped, also when repeated or combined. With seven or nine digits
    // the first six are read and the rest ignored, so FF0000801 is opaque red.
    for (const Case& c : std::vector<Case>{
             {"#FF000080", {1, 0, 0, 128 / 255.0f}},
             {"0xFF8000", {1, 128 / 255.0f, 0, 1}},
             {"ff8000", {1, 128 / 255.0f, 0, 1}},
             {"#0x00FF00", {0, 1, 0, 1}},
             {"FF0000801", {1, 0, 0, 1}},  // alpha only for exactly eight digits
             {"FF00008", {1, 0, 0, 1}},
             {"##0000FF", {0, 0, 1, 1}},
         }) {
        ExpectColor(ColorExt::HexToColor(c.hex), c.expected, c.hex);
    }
}

TEST(ColorExtHex, DamagedTextGivesWhiteAndALogLine) {
    // Echo is a global setting, so it is switched on again at the end. The checks in between use
    // EXPECT, which does not leave the test on failure, so that last line is reached.
    platform::Log::SetEcho(false);
    for (const char* bad : {"", "#FFF", "0x12345", "GG0000", "FF 000", "FF0000ZZ"}) {
        // A new capture for each input starts the counts at zero, so every damaged text must log
        // exactly one warning of its own.
        platform::LogCapture log;
        ExpectColor(ColorExt::HexToColor(bad), Color::white(), bad);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << bad;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << bad;
    }
    platform::Log::SetEcho(true);
}

TEST(ColorExtHex, HexRoundTripRestoresTheByteColour) {
    for (const Color32& c :
         {Color32{0, 0, 0, 0}, Color32{255, 255, 255, 255}, Color32{1, 127, 128, 254}, Color32{12, 200, 99, 3}}) {
        // The bytes pass through float channels on the way: 127 becomes 127 / 255 and has to come
        // back as 127, not as a neighbour.
        EXPECT_EQ(Color32(ColorExt::HexToColor(ColorExt::ColorToHex(c))), c) << ColorExt::ColorToHex(c);
    }
}

TEST(ColorExtHex, ColorWithNewAlphaUsesTheByteRule) {
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("#FF0000", 0.5f), "FF000080");  // 127.5 rounds to even 128
    // The alpha already in the text, 80, is replaced rather than multiplied, and the result
    // carries no prefix.
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("#FF000080", 1.0f), "FF0000FF");
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("00FF00", 2.0f), "00FF00FF");  // clamped
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("00FF00", -1.0f), "00FF0000");
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("0x102030", 0.0f), "10203000");
}

TEST(ColorExtValues, FloatsBytesAndAlpha) {
    EXPECT_EQ(ColorExt::ToFloats(Color{0.1f, 0.2f, 0.3f, 0.4f}), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExt::SetAlpha(Color{1, 0, 0, 1}, 2.0f).a, 2.0f);  // not clamped
    EXPECT_EQ(ColorExt::SetAlpha(Color{1, 0.5f, 0, 1}, 0.25f), (Color{1, 0.5f, 0, 0.25f}));

    const Color32 c{10, 20, 30, 40};
    const std::vector<uint8_t> bytes = ColorExt::ColorToByteArray(c);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_EQ(ColorExt::ByteArrayToColor(bytes), c);
    // Bytes after the fourth are ignored, while fewer than four throw.
    EXPECT_EQ(ColorExt::ByteArrayToColor(std::vector<uint8_t>{1, 2, 3, 4, 5}), (Color32{1, 2, 3, 4}));
    EXPECT_THROW(ColorExt::ByteArrayToColor(std::vector<uint8_t>{1, 2, 3}), std::out_of_range);

    EXPECT_TRUE(ColorExt::IsTransparent(Color32{255, 255, 255, 0}));
    // Alpha alone decides, and the smallest step above 0 already counts as not transparent.
    EXPECT_FALSE(ColorExt::IsTransparent(Color32{0, 0, 0, 1}));
    EXPECT_EQ(ColorExt::WithAlpha(c, 200), (Color32{10, 20, 30, 200}));
}

}  // namespace
