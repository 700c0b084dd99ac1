#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/values/comparison_type.h"

// Text extensions. Texts are UTF-8 and a "character" is one code point (lengths, positions and
// shuffles never split a character). Letter case rules fold A-Z only, the same on every device;
// letters, digits and white space follow the Unicode classes of UnicodeText.
class StringExt {
public:
    // Text identity: equal length and equal ignoring letter case.
    static bool IsEqual(std::string_view lhs, std::string_view rhs);
    // `lhs` is the run-time value, `rhs` the authored pattern. Only Match ignores case; NotEqual
    // is an exact comparison, so "abc" and "ABC" satisfy both Match and NotEqual. Values outside
    // the enumeration give false.
    static bool Matches(std::string_view lhs, std::string_view rhs, ComparisonType type);

    // True when CompareStandard(str, o) holds for an element, tested in order.
    template <class Range>
    static bool EqualsMulti(std::string_view str, const Range& other) {
        for (const auto& o : other)
            if (CompareStandard(str, o)) return true;
        return false;
    }
    static bool EqualsMulti(std::string_view str, std::initializer_list<std::string_view> other) {
        return EqualsMulti<std::initializer_list<std::string_view>>(str, other);
    }
    static bool CompareStandard(std::string_view str, std::string_view other);
    // White space trimmed from both ends, then lower-cased; an empty text stays as it is.
    static std::string Standardize(std::string_view str);

    static std::string ToUnderscore(std::string_view str);
    static std::string ToUnderscoreLower(std::string_view str);
    // Each segment between separators gets its first character upper-cased; segments are joined with
    // `replaceWith`. Empty segments ("a__b") stay empty.
    static std::string Capitalize(std::string_view str, char32_t separator, std::string_view replaceWith);

    template <class Range>
    static std::string Concat(const Range& str) {
        std::string out;
        for (const auto& s : str) out += std::string_view(s);
        return out;
    }
    static std::string Concat(std::initializer_list<std::string_view> str) {
        return Concat<std::initializer_list<std::string_view>>(str);
    }

    // The characters in a random order, drawn from the shared game generator.
    static std::string Shuffle(std::string_view str);
    // Each segment shuffled on its own, joined with the same separator.
    static std::string SplitAndShuffle(std::string_view str, char32_t separator);
    static std::string SplitAndShuffle(std::string_view str, std::string_view separator);
    // `count` distinct random positions (as many as there are characters at most) get `with`.
    static std::string ReplaceRandom(std::string_view str, int count, char32_t with);
    static int CountChar(std::string_view str, char32_t ch);
    static bool IsEmpty(std::string_view str) { return str.empty(); }
    // The last character as a text; "" for an empty text.
    static std::string Last(std::string_view str);
    // The number-category characters read as one decimal number; -1 when there are none, when one
    // of them is not an ASCII digit (other digit kinds, fractions) or when the value does not fit
    // a 32-bit integer.
    static int ExtractNumbers(std::string_view str);

    // True when `str` ends with a candidate, tested in order (exact comparison).
    template <class Range>
    static bool EndsWithMulti(std::string_view str, const Range& candidates) {
        for (const auto& c : candidates)
            if (str.ends_with(std::string_view(c))) return true;
        return false;
    }
    static bool EndsWithMulti(std::string_view str, std::initializer_list<std::string_view> candidates) {
        return EndsWithMulti<std::initializer_list<std::string_view>>(str, candidates);
    }

    static bool ContainsDigit(std::string_view str);
    // A text without digits comes back untouched; otherwise the digits go and the rest is trimmed.
    static std::string RemoveDigit(std::string_view str);
    // Letters and white space only, trimmed.
    static std::string RemoveNonLetters(std::string_view str);
    static std::string LastSplit(std::string_view str, char32_t separator);
    static std::string LastSplit(std::string_view str, std::string_view separator);
    static std::string FirstSplit(std::string_view str, char32_t separator);
    static std::string FirstSplit(std::string_view str, std::string_view separator);

    // The elements with `separator` between neighbours; "" for none.
    template <class Range>
    static std::string Flatten(const Range& strs, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& s : strs) {
            if (!first) out += separator;
            out += std::string_view(s);
            first = false;
        }
        return out;
    }

    // Texts shorter than `maxLength` come back unchanged; others are cut to `maxLength`
    // characters and get "..." (so a text of exactly `maxLength` characters gets it too).
    // A negative `maxLength` counts as 0.
    static std::string Ellipsis(std::string_view str, int maxLength);
    // A lower-case letter a-z from a fresh MathExtensions generator.
    static char GetRandomLetter();
    // `strLength` random upper-case letters; "" for 0 or less.
    static std::string GetRandomString(int strLength);
    // The UTC time of day as "HH:mm:ss" (the invariant long time format), white space removed.
    static std::string GetDateTimeString();
    // For each character of `charToReplace` in order, every occurrence becomes `replaceWith`.
    static std::string ReplaceAll(std::string_view str, std::string_view charToReplace, std::string_view replaceWith);
    // True when a character is neither a letter, nor a decimal digit, nor `specialCharException`.
    static bool HasSpecialChar(std::string_view str, char32_t specialCharException);
    // Every character a letter; true for "".
    static bool IsLetterOnly(std::string_view str);
    // Every character a decimal digit; true for "".
    static bool IsDigitOnly(std::string_view str);
    // Runs of letters and runs of everything else: "abc123de" → ["abc", "123", "de"]; "" → [""].
    static std::vector<std::string> SplitBetweenTextAndNumber(std::string_view str);
    // Only the ASCII letters a-z and A-Z remain.
    static std::string RemoveNumbersAndSpecialCharacters(std::string_view str);
};
