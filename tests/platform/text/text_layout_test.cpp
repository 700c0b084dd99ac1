/*
 * Tests how text becomes lines, runs and finally a texture, and how fonts are found with their
 * fallbacks. A font is a chain of faces; layout cuts each line into runs that one face can draw,
 * wraps and measures them, and Rasterize paints the outcome. Expected widths are mostly measured
 * with the same layout code and not written as numbers, so the checks do not hang on exact glyph
 * sizes.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/font.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// Without wrap a text keeps its natural width, so the tests also use this to measure a word and
// derive a wrap width from it.
TextLayout Lay(std::u32string_view s, bool wrap = false, float width = 0, int px = 20) {
    TextLayout::Settings st;
    st.pixelSize = px;
    st.wrap = wrap;
    st.wrapWidth = width;
    return TextLayout::Build(Font::Default(), s, st);
}

// Joins the runs of a line, because one line may be split between faces.
std::u32string LineText(const TextLayout::Line& l) {
    std::u32string s;
    for (auto& r : l.runs) s += r.text;
    return s;
}

TEST(FontTest, DefaultChainCoversLatinCyrillicArabicAndCjk) {
    auto font = Font::Default();
    ASSERT_TRUE(font->usable());
    struct {
        char32_t cp;
        size_t face;
    } cases[] = {{U'A', 0}, {0x0436, 0}, {0xFEF0, 0}, {0x0628, 0}, {0x65E5, 1}, {0x3042, 1}};
    for (auto c : cases) {
        EXPECT_TRUE(font->HasGlyph(c.cp)) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(font->FaceFor(c.cp, 20), c.face) << std::hex << static_cast<uint32_t>(c.cp);
    }
    EXPECT_FALSE(font->HasGlyph(0xE000));  // private use: nobody draws it
    // Face 0 is the answer for a character that no face has, so FaceFor alone cannot tell whether
    // it can be drawn; HasGlyph can.
    EXPECT_EQ(font->FaceFor(0xE000, 20), 0u);
}

TEST(TextLayoutTest, SplitsLinesIntoRunsByTheFaceThatHasTheGlyphs) {
    const TextLayout t = Lay(U"Aж 日本 ok");
    ASSERT_EQ(t.lines().size(), 1u);
    const auto& runs = t.lines()[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U"Aж ");  // the space stays with the run before it
    EXPECT_EQ(runs[1].face, 1u);
    EXPECT_EQ(runs[1].text, U"日本 ");
    EXPECT_EQ(runs[2].face, 0u);
    // Runs lie edge to edge: each starts where the one before ends, and the line is as wide as
    // their sum.
    EXPECT_EQ(runs[1].x, runs[0].width);
    EXPECT_EQ(t.lines()[0].width, runs[0].width + runs[1].width + runs[2].width);
}

TEST(TextLayoutTest, WrapsAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    const TextLayout one = Lay(U"日");
    const int glyph = one.width();
    // Room for three characters. The extra half pixel keeps an exact fit from failing on rounding
    // and is too little for a fourth, so nine characters make three lines.
    const TextLayout cjk = Lay(U"日本語日本語日本語", true, static_cast<float>(glyph * 3) + 0.5f);
    ASSERT_EQ(cjk.lines().size(), 3u);
    for (auto& l : cjk.lines()) EXPECT_EQ(LineText(l), U"日本語");

    const int word = Lay(U"aaaa").width();
    // Wide enough for one word and no more. The double space before the last word must vanish at
    // the break without making a line of its own.
    const TextLayout words = Lay(U"aaaa aaaa  aaaa", true, static_cast<float>(word) + 0.5f);
    ASSERT_EQ(words.lines().size(), 3u);
    for (auto& l : words.lines()) EXPECT_EQ(LineText(l), U"aaaa");  // spaces at the breaks go

    const TextLayout longWord = Lay(U"abcdefghij", true, static_cast<float>(Lay(U"abcd").width()) + 0.5f);
    ASSERT_GE(longWord.lines().size(), 3u);
    std::u32string all;
    for (auto& l : longWord.lines()) {
        EXPECT_LE(l.width, Lay(U"abcd").width());
        all += LineText(l);
    }
    // Joined again, the pieces give the whole word: breaking inside a word drops no letter.
    EXPECT_EQ(all, U"abcdefghij");
    // Narrower than one letter still shows a letter per line rather than nothing.
    EXPECT_EQ(Lay(U"ab", true, 1).lines().size(), 2u);
}

TEST(TextLayoutTest, ParagraphsHeightsAndTruncation) {
    TextLayout t = Lay(U"top\n\nbottom");
    ASSERT_EQ(t.lines().size(), 3u);
    // The empty paragraph between the two newlines keeps its line, with no width.
    EXPECT_EQ(t.lines()[1].width, 0);
    const Font::LineMetrics m = Font::Default()->Metrics(20);
    // Three lines are two line steps plus the glyph height of the last one, not three full steps.
    EXPECT_FLOAT_EQ(t.height(), 2 * t.lineHeight() + static_cast<float>(m.height));
    // Exactly the height of two lines, so the limit is inclusive. One pixel, below, has room for
    // none.
    t.TruncateToHeight(t.lineHeight() + static_cast<float>(m.height));
    EXPECT_EQ(t.lines().size(), 2u);
    t.TruncateToHeight(1);
    EXPECT_TRUE(t.lines().empty());
    EXPECT_EQ(t.Rasterize(0), nullptr);

    TextLayout::Settings spaced;
    spaced.pixelSize = 20;
    spaced.lineSpacing = 2;
    // The spacing factor multiplies the font's line skip, not its glyph height.
    EXPECT_FLOAT_EQ(TextLayout::Build(Font::Default(), U"a", spaced).lineHeight(), 2 * static_cast<float>(m.lineSkip));
}

TEST(TextLayoutTest, RasterHoldsWhiteGlyphCoverageAlignedPerLine) {
    // The second line is about an eighth as wide as the first, so its ink falls well inside the
    // outer quarter on whichever side it is aligned to.
    const TextLayout t = Lay(U"iiiiiiii\ni");
    auto left = t.Rasterize(0);
    auto right = t.Rasterize(1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width(), t.width());
    EXPECT_EQ(left->height(), static_cast<int>(std::ceil(t.height())));
    // Ink of the short second line (the bottom half of the raster): at the left or the right.
    auto inkX = [](const Texture& tex, bool fromRight) {
        for (int i = 0; i < tex.width(); ++i) {
            const int x = fromRight ? tex.width() - 1 - i : i;
            // Row 0 is the bottom of a texture, so these lower rows hold the second line.
            for (int y = 0; y < tex.height() / 2; ++y)
                if (tex.GetPixel32(x, y).a > 128) return x;
        }
        return -1;
    };
    EXPECT_LT(inkX(*left, false), left->width() / 4);
    EXPECT_GT(inkX(*right, true), right->width() * 3 / 4);
    // Coverage is in alpha only; red stays 255 even where nothing is drawn.
    for (auto p : left->pixelData()) ASSERT_EQ(p.r, 255);
}

class FontLoadTest : public testing_support::AppTest {};

TEST_F(FontLoadTest, FontsLoadByResourcePath) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/Fonts");
    // Needs the DejaVu fonts installed at this system path; copy_file throws if the source is
    // missing.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", dir.File("Fonts/Mono.ttf"));
    dir.Write("Fonts/Serif.json", R"({"files": ["/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "Fonts/Mono.ttf"]})");
    Resources::SetRoot(dir.path());

    auto mono = Resources::Load<Font>("Fonts/Mono");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->files()[0], dir.File("Fonts/Mono.ttf"));
    // The font's own file is face 0, so the default chain moves up by one and its CJK face 1
    // becomes 2.
    EXPECT_EQ(mono->FaceFor(0x65E5, 20), 2u);  // the default chain stands behind it
    // Equal widths for narrow and wide letters show that face 0 really is the monospaced file.
    EXPECT_EQ(mono->MeasureRun(0, 20, FontStyle::Normal, U"iiii"), mono->MeasureRun(0, 20, FontStyle::Normal, U"mmmm"));

    // The " SDF" ending is not part of the file name: this finds Fonts/Serif.json.
    auto serif = Resources::Load<Font>("Fonts/Serif SDF");  // the original data's asset names
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->files().size(), 2u);
    // A relative entry in the list is resolved against the resource root, while the absolute one
    // points outside it.
    EXPECT_EQ(serif->files()[1], dir.File("Fonts/Mono.ttf"));

    auto digital = Resources::Load<Font>("Fonts/digital-7 SDF");  // no file: the default chain
    ASSERT_NE(digital, nullptr);
    EXPECT_EQ(digital->files(), Font::Default()->files());
    // The fallback to the default chain does not extend to this path outside "Fonts/".
    EXPECT_EQ(Resources::Load<Font>("Sprites/none"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
