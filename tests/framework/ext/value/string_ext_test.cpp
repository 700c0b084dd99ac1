/*
 * Checks the text helpers on UTF-8 strings, then the decoder and character classes. Many inputs
 * hold multi-byte characters, because lengths, cuts, counts and shuffles must work on whole code
 * points. Case folding is ASCII only, while letter and digit tests mostly cover other scripts, so
 * similar helpers can treat the same character differently. The random tests depend on the seeded
 * fixture, and the clock test sets overrides that it must reset.
 */
#include "framework/ext/value/string_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "framework/ext/value/list_ext.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/device/clock.h"
#include "tests/support/seeded_random.h"

namespace {

using testing_support::SeededRandomTest;

// Sorts code points and not bytes, so two results are equal exactly when both texts hold the same
// characters equally often. The shuffle tests use this to ignore order.
std::u32string Sorted(const std::string& s) {
    std::u32string chars = UnicodeText::Decode(s);
    std::sort(chars.begin(), chars.end());
    return chars;
}

TEST(StringExtIdentity, IsEqualNeedsEqualLengthAndFoldsAsciiCaseOnly) {
    struct Case {
        const char* lhs;
        const char* rhs;
        bool expected;
    };
    // Some literals are cut in two because a hex escape takes every hex digit that follows: "\x9F"
    // directly before "e" would be read as one longer escape. The last row adds a combining
    // accent, which makes the lengths differ although it is drawn on the same letter.
    for (const Case& c : std::vector<Case>{
             {"ev_Open", "EV_OPEN", true},
             {"ev_open ", "ev_open", false},  // trailing blank: lengths differ
             {"", "", true},
             {"abc", "abd", false},
             {"TITLE", "title", true},         // the same wherever the device's locale folds "I"
             {"\xC3\x89", "\xC3\xA9", false},  // É and é: only A-Z fold, on every device
             {"stra\xC3\x9F"
              "e",
              "STRASSE", false},
             {"a", "a\xCC\x81", false},
         }) {
        EXPECT_EQ(StringExt::IsEqual(c.lhs, c.rhs), c.expected) << c.lhs << " / " << c.rhs;
    }
}

TEST(StringExtIdentity, MatchesFollowsEachComparisonRule) {
    using CT = ComparisonType;
    struct Case {
        const char* value;
        const char* pattern;
        CT type;
        bool expected;
    };
    // Only Match ignores case. That is why "abc" and "ABC" satisfy both Match and NotEqual. An
    // empty pattern is contained in any text, and a rule number outside the known ones gives false
    // instead of throwing.
    for (const Case& c : std::vector<Case>{
             {"anything", "", CT::Contain, true},
             {"anything", "", CT::StartsWith, true},
             {"anything", "", CT::EndsWith, true},
             {"", "", CT::Match, true},
             {"abc", "ABC", CT::Match, true},
             {"abc", "ABC", CT::NotEqual, true},  // not the negation of Match
             {"abc", "abc", CT::NotEqual, false},
             {"ev_open_door", "open", CT::Contain, true},
             {"ev_open_door", "OPEN", CT::Contain, false},
             {"ev_open_door", "ev_", CT::StartsWith, true},
             {"ev_open_door", "EV_", CT::StartsWith, false},
             {"ev_open_door", "_door", CT::EndsWith, true},
             {"door", "ev_open_door", CT::EndsWith, false},
             {"ev_open", "ev_open ", CT::Match, false},
             {"abc", "abc", static_cast<CT>(5), false},
             {"abc", "abc", static_cast<CT>(-1), false},
         }) {
        EXPECT_EQ(StringExt::Matches(c.value, c.pattern, c.type), c.expected)
            << c.value << " / " << c.pattern << " / " << static_cast<int>(c.type);
    }
}

TEST(StringExtIdentity, StandardizeTrimsUnicodeBlanksAndLowersAscii) {
    EXPECT_EQ(StringExt::Standardize("  Red Car\t\n"), "red car");
    EXPECT_EQ(StringExt::Standardize("\xC2\xA0Kitchen\xE3\x80\x80"), "kitchen");  // no-break and ideographic spaces
    EXPECT_EQ(StringExt::Standardize(""), "");
    EXPECT_EQ(StringExt::Standardize("   "), "");
    // Only the T is lowered; the two accented capitals stay as they are.
    EXPECT_EQ(StringExt::Standardize("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");

    // Both sides are standardized before comparing, so blanks and case may differ on either one.
    EXPECT_TRUE(StringExt::CompareStandard(" Apple", "apple "));
    EXPECT_FALSE(StringExt::CompareStandard("apple", "apples"));
    EXPECT_TRUE(StringExt::EqualsMulti("Apple ", {"pear", "APPLE"}));
    EXPECT_FALSE(StringExt::EqualsMulti("Apple", {"pear", "plum"}));
    EXPECT_FALSE(StringExt::EqualsMulti("Apple", std::vector<std::string>{}));
}

TEST(StringExtShape, UnderscoresAndCapitalize) {
    // Each blank becomes its own underscore, so a double blank gives two and the length is kept.
    EXPECT_EQ(StringExt::ToUnderscore("Big Red  Car"), "Big_Red__Car");
    EXPECT_EQ(StringExt::ToUnderscoreLower("Big Red Car"), "big_red_car");

    struct Case {
        const char* text;
        char32_t separator;
        const char* replaceWith;
        const char* expected;
    };
    // The text is split at the separator, the first letter of each segment is raised and the parts
    // are joined again: "a__b" gives "a", "", "b" and then "A--B". Only ASCII letters are raised,
    // so a leading é stays small.
    for (const Case& c : std::vector<Case>{
             {"hello_world", U'_', " ", "Hello World"},
             {"a__b", U'_', "-", "A--B"},  // empty segments stay empty instead of failing
             {"", U'_', " ", ""},
             {"_x_", U'_', "+", "+X+"},
             {"one", U'_', " ", "One"},
             {"\xC3\xA9lan_vital", U'_', " ", "\xC3\xA9lan Vital"},
             {"red\xE2\x80\xA2"
              "car",
              U'\u2022', "", "RedCar"},
         }) {
        EXPECT_EQ(StringExt::Capitalize(c.text, c.separator, c.replaceWith), c.expected) << c.text;
    }
}

TEST(StringExtShape, ConcatAndFlatten) {
    EXPECT_EQ(StringExt::Concat({"ab", "", "c"}), "abc");
    EXPECT_EQ(StringExt::Concat(std::vector<std::string>{}), "");
    EXPECT_EQ(StringExt::Flatten(std::vector<std::string>{}, ", "), "");
    EXPECT_EQ(StringExt::Flatten(std::vector<std::string>{"a"}, ", "), "a");
    EXPECT_EQ(StringExt::Flatten(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    // This form takes one code point as separator. The empty middle entry still gets its
    // separators, hence two slashes in a row.
    EXPECT_EQ(ListExt::Flatten(std::vector<std::string>{"a", "", "c"}, U'/'), "a//c");
}

TEST(StringExtQueries, CountLastAndEmpty) {
    EXPECT_EQ(StringExt::CountChar("banana", U'a'), 3);
    // Each ä takes two bytes but counts once.
    EXPECT_EQ(StringExt::CountChar("\xC3\xA4\xC3\xA4"
                                   "b",
                                   U'\u00E4'),
              2);
    EXPECT_EQ(StringExt::CountChar("", U'a'), 0);
    EXPECT_EQ(StringExt::Last(""), "");
    EXPECT_EQ(StringExt::Last("abc"), "c");
    EXPECT_EQ(StringExt::Last("a\xC3\xA9"), "\xC3\xA9");  // a whole character, not its last byte
    EXPECT_TRUE(StringExt::IsEmpty(""));
    EXPECT_FALSE(StringExt::IsEmpty(" "));
}

TEST(StringExtQueries, ExtractNumbersReadsAsciiDigitsAndReportsFailure) {
    struct Case {
        const char* text;
        int expected;
    };
    // The number characters are gathered from the whole text, joined and then parsed, so "a1b2c3"
    // reads as 123. A gathered character that is no ASCII digit makes the parse fail. As the sign
    // is dropped, a real result is never negative and -1 clearly means failure.
    for (const Case& c : std::vector<Case>{
             {"level12", 12},
             {"a1b2c3", 123},
             {"007", 7},
             {"abc", -1},
             {"", -1},
             {"2147483647", INT_MAX},
             {"x2147483648", -1},  // overflow
             {"99999999999999999999", -1},
             {"box\xD9\xA3", -1},  // an Arabic-Indic digit is not read as 3
             {"1\xC2\xBD", -1},    // a fraction is a number but no digit
             {"-5", 5},            // the sign is no number character
         }) {
        EXPECT_EQ(StringExt::ExtractNumbers(c.text), c.expected) << c.text;
    }
}

TEST(StringExtQueries, EndsWithMultiTestsCandidatesInOrder) {
    EXPECT_TRUE(StringExt::EndsWithMulti("icon.png", {".jpg", ".png"}));
    EXPECT_FALSE(StringExt::EndsWithMulti("icon.PNG", {".jpg", ".png"}));
    // An empty candidate is a suffix of any text, whereas an empty candidate list matches nothing.
    EXPECT_TRUE(StringExt::EndsWithMulti("anything", {""}));
    EXPECT_FALSE(StringExt::EndsWithMulti("icon.png", std::vector<std::string>{}));
    // "Part" is a real suffix; "Col" only stands at the start and would not match by itself.
    EXPECT_TRUE(StringExt::EndsWithMulti("ColliderPart", std::vector<std::string>{"Part", "Col"}));
}

TEST(StringExtClasses, DigitsLettersAndSpecialCharacters) {
    EXPECT_TRUE(StringExt::ContainsDigit("ab3"));
    EXPECT_TRUE(StringExt::ContainsDigit("x\xD9\xA3"));  // decimal digits of any script
    EXPECT_FALSE(StringExt::ContainsDigit("abc\xC2\xBD"));

    EXPECT_EQ(StringExt::RemoveDigit(" ab "), " ab ");  // no digit: untouched, not trimmed
    // Trimming happens only when a digit was found, so the outer blanks go here but stayed in the
    // line above.
    EXPECT_EQ(StringExt::RemoveDigit(" a1b "), "ab");
    EXPECT_EQ(StringExt::RemoveDigit("cup 2"), "cup");
    EXPECT_EQ(StringExt::RemoveDigit("123"), "");

    // Blanks between words survive, while digits, punctuation and the outer blanks go. The ö stays
    // because letters of any script count.
    EXPECT_EQ(StringExt::RemoveNonLetters(" he11o, w\xC3\xB6rld! "), "heo w\xC3\xB6rld");
    EXPECT_EQ(StringExt::RemoveNonLetters("42"), "");

    EXPECT_FALSE(StringExt::HasSpecialChar("abc123", U'_'));
    // The second argument is the one extra character that is allowed besides letters and digits. A
    // blank gets no such exception and counts as special.
    EXPECT_FALSE(StringExt::HasSpecialChar("abc_123", U'_'));
    EXPECT_TRUE(StringExt::HasSpecialChar("abc-1", U'_'));
    EXPECT_TRUE(StringExt::HasSpecialChar("a b", U'_'));
    EXPECT_FALSE(StringExt::HasSpecialChar("\xE6\x97\xA5\xE6\x9C\xAC", U'_'));  // CJK letters
    EXPECT_FALSE(StringExt::HasSpecialChar("", U'_'));

    // Stricter than RemoveNonLetters: only ASCII letters remain, so the é and the inner blank are
    // dropped too.
    EXPECT_EQ(StringExt::RemoveNumbersAndSpecialCharacters("Ab-1_c\xC3\xA9 Z"), "AbcZ");
}

TEST(StringExtClasses, LetterOnlyAndDigitOnlyTestWhatTheirNamesSay) {
    struct Case {
        const char* text;
        bool letters;
        bool digits;
    };
    // Empty text passes both tests, since it has no character that could fail. Callers that need
    // content must check for it separately.
    for (const Case& c : std::vector<Case>{
             {"", true, true},
             {"abc", true, false},
             {"ab1", false, false},
             {"123", false, true},
             {"\xD0\xB4\xD0\xBE\xD0\xBC", true, false},  // Cyrillic letters
             {"\xD9\xA1\xD9\xA2", false, true},          // Arabic-Indic digits
             {"a b", false, false},
             {"\xC2\xBD", false, false},  // a number that is no decimal digit
         }) {
        EXPECT_EQ(StringExt::IsLetterOnly(c.text), c.letters) << c.text;
        EXPECT_EQ(StringExt::IsDigitOnly(c.text), c.digits) << c.text;
    }
}

TEST(StringExtSplit, FirstAndLastSegments) {
    EXPECT_EQ(StringExt::LastSplit("a/b/c", U'/'), "c");
    EXPECT_EQ(StringExt::FirstSplit("a/b/c", U'/'), "a");
    // Without a separator the whole text is the only segment, so it is both first and last. A
    // separator at the edge leaves an empty segment there.
    EXPECT_EQ(StringExt::LastSplit("abc", U'/'), "abc");
    EXPECT_EQ(StringExt::LastSplit("a/", U'/'), "");
    EXPECT_EQ(StringExt::FirstSplit("/a", U'/'), "");
    EXPECT_EQ(StringExt::LastSplit("", U'/'), "");
    EXPECT_EQ(StringExt::LastSplit("ns::Type::Name", "::"), "Name");
    EXPECT_EQ(StringExt::FirstSplit("ns::Type::Name", "::"), "ns");
}

TEST(StringExtSplit, SplitBetweenTextAndNumber) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V expected;
    };
    // A new part begins wherever a letter meets a non-letter, so joining the parts restores the
    // text. Empty text gives one empty part and not an empty list, which lets callers read the
    // first part.
    for (const Case& c : std::vector<Case>{
             {"abc123de", V{"abc", "123", "de"}},
             {"", V{""}},
             {"ab-1", V{"ab", "-1"}},  // everything that is not a letter is on the number side
             {"12", V{"12"}},
             {"a", V{"a"}},
             {"1a2", V{"1", "a", "2"}},
             {"\xC3\xA9t\xC3\xA9"
              "2",
              V{"\xC3\xA9t\xC3\xA9", "2"}},
         }) {
        EXPECT_EQ(StringExt::SplitBetweenTextAndNumber(c.text), c.expected) << c.text;
    }
}

TEST(StringExtShape, EllipsisCutsAtMaxLengthCharacters) {
    struct Case {
        const char* text;
        int maxLength;
        const char* expected;
    };
    // The cut applies from length >= maxLength on, so 6 of 6 characters get dots and 5 of 6 don't.
    // A negative limit acts like 0. Empty text stays empty even at limit 0, where the length rule
    // alone would add dots.
    for (const Case& c : std::vector<Case>{
             {"abcdef", 6, "abcdef..."},  // exactly maxLength also gets the dots
             {"abcde", 6, "abcde"},
             {"abcdefgh", 3, "abc..."},
             {"", 0, ""},
             {"abc", 0, "..."},
             {"abc", -2, "..."},
             {"\xC3\xA4\xC3\xB6\xC3\xBC", 2, "\xC3\xA4\xC3\xB6..."},  // never half a character
         }) {
        EXPECT_EQ(StringExt::Ellipsis(c.text, c.maxLength), c.expected) << c.text << " " << c.maxLength;
    }
}

TEST(StringExtShape, ReplaceAllReplacesEachCharacterInTurn) {
    // The second argument is a set of single characters, not a substring to look for.
    EXPECT_EQ(StringExt::ReplaceAll("a-b_c", "-_", " "), "a b c");
    // The first pass turns "ab" into "bb". The second pass then visits both letters, so a
    // replacement may itself be replaced by a later character.
    EXPECT_EQ(StringExt::ReplaceAll("ab", "ab", "b"), "bb");  // 'a' first, then the new 'b's too
    EXPECT_EQ(StringExt::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(StringExt::ReplaceAll("a.b.c", ".", ""), "abc");
    EXPECT_EQ(StringExt::ReplaceAll("n\xC3\xA4h", "\xC3\xA4", "ae"), "naeh");
}

class StringExtRandom : public SeededRandomTest {};

TEST_F(StringExtRandom, ShuffleUsesTheSharedGeneratorSoCallsInOneInstantDiffer) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    // This must stay the first use of the shared generator in the test, because the reseeding at
    // the end expects the sequence to start from the same state.
    const std::string first = StringExt::Shuffle(text);
    const std::string second = StringExt::Shuffle(text);
    EXPECT_NE(first, second);
    EXPECT_EQ(Sorted(first), Sorted(text));
    EXPECT_EQ(Sorted(second), Sorted(text));

    platform::Random::InitState(1234);
    EXPECT_EQ(StringExt::Shuffle(text), first);  // seeded: the same order again
}

TEST_F(StringExtRandom, ShuffleKeepsMultiByteCharactersWhole) {
    const std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC\xE6\x97\xA5z";
    const std::string shuffled = StringExt::Shuffle(text);
    // Moving single bytes would break the sequences. They would decode to replacement characters
    // and the sorted texts would no longer match.
    EXPECT_EQ(Sorted(shuffled), Sorted(text));
    EXPECT_EQ(StringExt::Shuffle(""), "");
    EXPECT_EQ(StringExt::Shuffle("x"), "x");
}

TEST_F(StringExtRandom, SplitAndShuffleShufflesEachSegmentInPlace) {
    const std::string text = "abcdefgh_ijklmnop__qrstuvwx";
    const std::string out = StringExt::SplitAndShuffle(text, U'_');
    // Stops the test on a length mismatch, because the loop below indexes both strings with the
    // same position.
    ASSERT_EQ(out.size(), text.size());
    // The separators stay at positions 8, 17 and 18, with an empty segment between the last two.
    // Letters may move only inside their own segment.
    for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(out[i] == '_', text[i] == '_') << i;
    EXPECT_EQ(Sorted(StringExt::FirstSplit(out, U'_')), Sorted("abcdefgh"));
    EXPECT_EQ(Sorted(StringExt::LastSplit(out, U'_')), Sorted("qrstuvwx"));
    EXPECT_NE(out, text);
}

TEST_F(StringExtRandom, ReplaceRandomHitsDistinctPositionsAndAlwaysEnds) {
    // Exactly three stars show that no position was hit twice, since a repeated hit would leave
    // fewer.
    const std::string three = StringExt::ReplaceRandom("abcdef", 3, U'*');
    EXPECT_EQ(StringExt::CountChar(three, U'*'), 3);
    // The count has to be limited to the three characters, as looking for a fourth untouched
    // position would never succeed.
    EXPECT_EQ(StringExt::ReplaceRandom("abc", 10, U'*'), "***");  // more than there are characters
    EXPECT_EQ(StringExt::ReplaceRandom("abc", 0, U'*'), "abc");
    EXPECT_EQ(StringExt::ReplaceRandom("abc", -1, U'*'), "abc");
    EXPECT_EQ(StringExt::ReplaceRandom("", 2, U'*'), "");

    // Four characters fill eight bytes here. Two stars and two intact ä show that positions are
    // chosen by character.
    const std::string wide = StringExt::ReplaceRandom("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 2, U'*');
    EXPECT_EQ(StringExt::CountChar(wide, U'*'), 2);
    EXPECT_EQ(StringExt::CountChar(wide, U'\u00E4'), 2);
}

TEST_F(StringExtRandom, RandomLettersAndStrings) {
    std::set<char> seen;
    // With 2000 draws the chance of missing one of 26 letters is negligible, so the set also shows
    // that both ends of the range can occur.
    for (int i = 0; i < 2000; ++i) {
        const char c = StringExt::GetRandomLetter();
        ASSERT_GE(c, 'a');
        ASSERT_LE(c, 'z');
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 26u);

    const std::string s = StringExt::GetRandomString(12);
    ASSERT_EQ(s.size(), 12u);
    // Random strings use capitals, unlike the single random letter above.
    for (char c : s) EXPECT_TRUE(c >= 'A' && c <= 'Z') << s;
    EXPECT_EQ(StringExt::GetRandomString(0), "");
    EXPECT_EQ(StringExt::GetRandomString(-3), "");
}

TEST(StringExtClock, DateTimeStringIsTheUtcTimeOfDay) {
    // 2024-03-05 13:45:07 UTC; the local clock says something else and must not be used.
    platform::Clock::SetUtcOverride(1709646307.75);
    platform::Clock::SetLocalOverride(platform::LocalDateTime{2024, 3, 5, 1, 2, 3});
    EXPECT_EQ(StringExt::GetDateTimeString(), "13:45:07");
    // The overrides outlive the test and would freeze the clock for later ones. The check above is
    // an EXPECT, so a mismatch still reaches this line.
    platform::Clock::ResetOverrides();
}

TEST(UnicodeTextTest, DecodesUtf8AndReplacesMalformedBytes) {
    // Covers the encoded lengths of one, two, three and four bytes: ten bytes decode to four code
    // points.
    EXPECT_EQ(UnicodeText::Decode("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"), U"a\u00E9\u65E5\U0001F600");
    EXPECT_EQ(UnicodeText::Length("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"), 4u);
    // Each bad byte becomes its own replacement character, so two overlong bytes give two and a
    // three-byte surrogate gives three. Decoding goes on afterwards, as the trailing "a" below
    // shows.
    EXPECT_EQ(UnicodeText::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(UnicodeText::Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(UnicodeText::Decode("ab\xE6\x97"), U"ab\uFFFD\uFFFD");        // cut short at the end
    EXPECT_EQ(UnicodeText::Decode("\xFF"
                                  "a"),
              U"\uFFFDa");
    // Ends with U+10FFFF, the highest code point, so the round trip also covers the upper limit of
    // the four-byte form.
    const std::u32string all = U"a\u00E9\u65E5\U0001F600\U0010FFFF";
    EXPECT_EQ(UnicodeText::Decode(UnicodeText::Encode(all)), all);
}

TEST(UnicodeTextTest, ClassesAcrossScripts) {
    EXPECT_TRUE(UnicodeText::IsLetter(U'\u00E9'));
    EXPECT_TRUE(UnicodeText::IsLetter(U'\u0628'));  // Arabic
    EXPECT_TRUE(UnicodeText::IsLetter(U'\u65E5'));  // CJK
    EXPECT_TRUE(UnicodeText::IsLetter(U'\u3042'));  // Hiragana
    EXPECT_FALSE(UnicodeText::IsLetter(U'_'));
    EXPECT_FALSE(UnicodeText::IsLetter(U'\u00D7'));  // multiplication sign, between letter runs
    EXPECT_TRUE(UnicodeText::IsDecimalDigit(U'\u0663'));
    EXPECT_TRUE(UnicodeText::IsDecimalDigit(U'\uFF15'));  // full-width 5
    // One half is a number but not a decimal digit. Full-width and Arabic-Indic digits are decimal
    // digits although they are not ASCII, so this test alone doesn't make a character parseable as
    // 0 to 9.
    EXPECT_FALSE(UnicodeText::IsDecimalDigit(U'\u00BD'));
    EXPECT_TRUE(UnicodeText::IsNumber(U'\u00BD'));
    EXPECT_TRUE(UnicodeText::IsNumber(U'\u2163'));  // Roman numeral four
    EXPECT_TRUE(UnicodeText::IsWhiteSpace(U'\u2003'));
    EXPECT_FALSE(UnicodeText::IsWhiteSpace(U'\u200B'));  // zero-width space is no white space
}

}  // namespace
