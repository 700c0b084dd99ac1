#include "platform/text/arabic_shaper.h"

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

using namespace platform;

namespace {

std::u32string Shape(std::u32string_view s, ArabicShaper::BaseDirection d = ArabicShaper::BaseDirection::RightToLeft) {
    return ArabicShaper::Shape(s, d);
}

TEST(ArabicShaperTest, JoinsLettersAndReversesIntoDisplayOrder) {
    // "عربى": ain joins on both sides (initial), reh joins only to its right (final) and breaks
    // the word, beh starts again (initial), alef maksura ends it (final). Drawn left to right the
    // last letter comes first.
    EXPECT_EQ(Shape(U"\u0639\u0631\u0628\u0649"), (std::u32string{0xFEF0, 0xFE91, 0xFEAE, 0xFECB}));
    // A letter alone takes its isolated form; lam + alef become one ligature glyph.
    EXPECT_EQ(Shape(U"\u0628"), std::u32string{0xFE8F});
    EXPECT_EQ(Shape(U"\u0644\u0627"), std::u32string{0xFEFB});
    // Medial forms: beh between two joining letters ("ببب").
    EXPECT_EQ(Shape(U"\u0628\u0628\u0628"), (std::u32string{0xFE90, 0xFE92, 0xFE91}));
}

TEST(ArabicShaperTest, KeepsNumbersAndLatinLeftToRightInsideArabic) {
    // "عربى 123": the number keeps its digit order and lands on the left of the Arabic word.
    EXPECT_EQ(Shape(U"\u0639\u0631\u0628\u0649 123"), (std::u32string{U'1', U'2', U'3', U' ', 0xFEF0, 0xFE91, 0xFEAE, 0xFECB}));
    EXPECT_EQ(Shape(U"Hello", ArabicShaper::BaseDirection::Auto), U"Hello");
    EXPECT_EQ(Shape(U"Hello world", ArabicShaper::BaseDirection::RightToLeft), U"Hello world");
}

TEST(ArabicShaperTest, ShapesEachLineOnItsOwnAndKeepsLineOrder) {
    EXPECT_EQ(Shape(U"\u0628\u0628\n\u0639\u0631"), (std::u32string{0xFE90, 0xFE91, U'\n', 0xFEAE, 0xFECB}));
    EXPECT_EQ(Shape(U"\n"), U"\n");
    EXPECT_EQ(Shape(U""), U"");
}

TEST(ArabicShaperTest, Utf8RoundTrip) {
    // The language name of the locale table, as the game shapes it.
    const std::string shaped = ArabicShaper::Shape(std::string("\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x89"));
    EXPECT_EQ(Utf8::Decode(shaped), (std::u32string{0xFEF0, 0xFE91, 0xFEAE, 0xFECB}));
}

}  // namespace
