/*
 * Compares, splits, filters, shuffles and rewrites UTF-8 text. Methods that only scan walk the
 * bytes with UnicodeText::DecodeAt, which moves the position past one character per call; those
 * that need to index characters decode into a char32_t string and encode it again. Segment-wise
 * methods run Split, change the pieces and join them with Flatten. Shuffles draw from
 * platform::Random, while random letters and replaced positions come from MathExtensions
 * generators.
 */
#include "framework/ext/value/string_ext.h"

#include <ctime>
#include <limits>
#include <utility>

#include "framework/ext/value/math_extensions.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/random.h"
#include "platform/device/clock.h"

namespace {

// Empty segments are kept; an empty separator leaves the text whole.
std::vector<std::string_view> Split(std::string_view str, std::string_view separator) {
    // The segments are views into `str`, which must outlive them. At least one is returned, even
    // for an empty text, so FirstSplit and LastSplit can take front() and back() unchecked.
    std::vector<std::string_view> segments;
    if (separator.empty()) {
        segments.push_back(str);
        return segments;
    }
    size_t start = 0;
    for (size_t at = str.find(separator); at != std::string_view::npos; at = str.find(separator, start)) {
        segments.push_back(str.substr(start, at - start));
        // The search resumes after the whole separator, so matches never overlap: "aaa" split by
        // "aa" gives "" and "a".
        start = at + separator.size();
    }
    segments.push_back(str.substr(start));
    return segments;
}

std::string Utf8(char32_t c) {
    std::string s;
    UnicodeText::Append(s, c);
    return s;
}

// Shuffles decoded characters, not bytes, so multi-byte characters stay intact. After each swap
// slot n - 1 is final, as later rounds work on a shorter prefix.
std::string ShuffleWith(std::string_view str) {
    std::u32string chars = UnicodeText::Decode(str);
    for (int n = static_cast<int>(chars.size()); n >= 2; --n) {
        const int k = platform::Random::Range(0, n);
        std::swap(chars[static_cast<size_t>(k)], chars[static_cast<size_t>(n - 1)]);
    }
    return UnicodeText::Encode(chars);
}

template <class Keep>
std::string Filter(std::string_view str, Keep keep) {
    std::string out;
    out.reserve(str.size());
    for (size_t pos = 0; pos < str.size();) {
        const size_t at = pos;
        const char32_t c = UnicodeText::DecodeAt(str, pos);
        // Kept characters are copied as their original bytes rather than encoded again.
        if (keep(c)) out.append(str.substr(at, pos - at));
    }
    return out;
}

template <class Pred>
bool AnyChar(std::string_view str, Pred pred) {
    for (size_t pos = 0; pos < str.size();)
        if (pred(UnicodeText::DecodeAt(str, pos))) return true;
    // An empty text has no match, which is what makes IsLetterOnly and IsDigitOnly true for "".
    return false;
}

}  // namespace

bool StringExt::IsEqual(std::string_view lhs, std::string_view rhs) {
    // Sizes are in bytes; folding A-Z never changes them, so texts of different size cannot be
    // equal.
    return lhs.size() == rhs.size() && UnicodeText::EqualsIgnoreAsciiCase(lhs, rhs);
}

// An empty `rhs` satisfies Contain, StartsWith and EndsWith for every `lhs`.
bool StringExt::Matches(std::string_view lhs, std::string_view rhs, ComparisonType type) {
    switch (type) {
        case ComparisonType::Match:
            return IsEqual(lhs, rhs);
        case ComparisonType::Contain:
            return lhs.find(rhs) != std::string_view::npos;
        case ComparisonType::StartsWith:
            return lhs.starts_with(rhs);
        case ComparisonType::EndsWith:
            return lhs.ends_with(rhs);
        case ComparisonType::NotEqual:
            return lhs != rhs;
    }
    return false;
}

bool StringExt::CompareStandard(std::string_view str, std::string_view other) {
    return Standardize(str) == Standardize(other);
}

std::string StringExt::Standardize(std::string_view str) {
    if (str.empty()) return std::string();
    return UnicodeText::ToLowerAscii(UnicodeText::Trim(str));
}

std::string StringExt::ToUnderscore(std::string_view str) {
    std::string out(str);
    // Working on bytes is enough, since no byte of a multi-byte UTF-8 character equals a space.
    // Tabs and other white space stay.
    for (char& ch : out)
        if (ch == ' ') ch = '_';
    return out;
}

std::string StringExt::ToUnderscoreLower(std::string_view str) { return UnicodeText::ToLowerAscii(ToUnderscore(str)); }

std::string StringExt::Capitalize(std::string_view str, char32_t separator, std::string_view replaceWith) {
    const std::string sep = Utf8(separator);
    std::vector<std::string> segments;
    for (std::string_view segment : Split(str, sep)) {
        std::string p(segment);
        // Only a-z is raised, by the ASCII case distance of 32 ('a' 97 to 'A' 65); a segment
        // starting with another character is kept as it is.
        if (!p.empty() && p[0] >= 'a' && p[0] <= 'z') p[0] = static_cast<char>(p[0] - 32);
        segments.push_back(std::move(p));
    }
    return Flatten(segments, replaceWith);
}

std::string StringExt::Shuffle(std::string_view str) { return ShuffleWith(str); }

std::string StringExt::SplitAndShuffle(std::string_view str, char32_t separator) {
    return SplitAndShuffle(str, Utf8(separator));
}

std::string StringExt::SplitAndShuffle(std::string_view str, std::string_view separator) {
    std::vector<std::string> segments;
    // Separators keep their places and segments their lengths. With an empty separator Split
    // returns one segment, so the whole text is shuffled.
    for (std::string_view segment : Split(str, separator)) segments.push_back(ShuffleWith(segment));
    return Flatten(segments, separator);
}

std::string StringExt::ReplaceRandom(std::string_view str, int count, char32_t with) {
    std::u32string chars = UnicodeText::Decode(str);
    // GetUniqueRandomValue clamps the count, so a negative count or an empty text changes nothing
    // and each index is within `chars`.
    for (int idx : MathExtensions::GetUniqueRandomValue(0, static_cast<int>(chars.size()), count))
        chars[static_cast<size_t>(idx)] = with;
    return UnicodeText::Encode(chars);
}

int StringExt::CountChar(std::string_view str, char32_t ch) {
    int n = 0;
    for (size_t pos = 0; pos < str.size();)
        if (UnicodeText::DecodeAt(str, pos) == ch) ++n;
    return n;
}

std::string StringExt::Last(std::string_view str) {
    if (str.empty()) return std::string();
    size_t last = 0;
    for (size_t pos = 0; pos < str.size();) {
        // Remembers where the character starts before DecodeAt moves past it; after the loop this
        // is the start of the final one.
        last = pos;
        UnicodeText::DecodeAt(str, pos);
    }
    return std::string(str.substr(last));
}

int StringExt::ExtractNumbers(std::string_view str) {
    bool any = false;
    int64_t value = 0;
    for (size_t pos = 0; pos < str.size();) {
        const char32_t c = UnicodeText::DecodeAt(str, pos);
        // Other characters are skipped, not treated as an end, so "a1b23" gives 123 and "-5" gives
        // 5. No parsed value is negative, which keeps -1 free as the failure result.
        if (!UnicodeText::IsNumber(c)) continue;
        if (!UnicodeText::IsAsciiDigit(c)) return -1;
        any = true;
        value = value * 10 + static_cast<int64_t>(c - U'0');
        // Checked after every digit, so `value` is at most 2147483647 before the next
        // multiplication and the 64-bit arithmetic cannot overflow however long the text is.
        if (value > std::numeric_limits<int32_t>::max()) return -1;
    }
    return any ? static_cast<int>(value) : -1;
}

bool StringExt::ContainsDigit(std::string_view str) { return AnyChar(str, UnicodeText::IsDecimalDigit); }

std::string StringExt::RemoveDigit(std::string_view str) {
    // Without this return the trim below would also strip texts that have no digits: " a " stays
    // as it is, while " a1 " becomes "a".
    if (!ContainsDigit(str)) return std::string(str);
    return std::string(UnicodeText::Trim(Filter(str, [](char32_t c) { return !UnicodeText::IsDecimalDigit(c); })));
}

std::string StringExt::RemoveNonLetters(std::string_view str) {
    // Only the ends are trimmed, so "a 1 b" keeps both inner spaces.
    return std::string(UnicodeText::Trim(
        Filter(str, [](char32_t c) { return UnicodeText::IsLetter(c) || UnicodeText::IsWhiteSpace(c); })));
}

std::string StringExt::LastSplit(std::string_view str, char32_t separator) { return LastSplit(str, Utf8(separator)); }

std::string StringExt::LastSplit(std::string_view str, std::string_view separator) {
    // A text without the separator comes back whole, and one ending with it gives "".
    return std::string(Split(str, separator).back());
}

std::string StringExt::FirstSplit(std::string_view str, char32_t separator) { return FirstSplit(str, Utf8(separator)); }

std::string StringExt::FirstSplit(std::string_view str, std::string_view separator) {
    return std::string(Split(str, separator).front());
}

std::string StringExt::Ellipsis(std::string_view str, int maxLength) {
    if (maxLength < 0) maxLength = 0;
    // An empty text returns here even for a `maxLength` of 0, where it would otherwise become
    // "...". Past this point the text has at least `maxLength` characters, so the loop below
    // cannot decode beyond its end.
    if (str.empty() || UnicodeText::Length(str) < static_cast<size_t>(maxLength)) return std::string(str);
    size_t pos = 0;
    for (int i = 0; i < maxLength; ++i) UnicodeText::DecodeAt(str, pos);
    return std::string(str.substr(0, pos)) + "...";
}

char StringExt::GetRandomLetter() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    // The upper bound is exclusive, so the index runs from 0 to 25.
    return kLetters[static_cast<size_t>(MathExtensions::GetRandom().Next(0, 26))];
}

std::string StringExt::GetRandomString(int strLength) {
    std::string out;
    for (int i = 0; i < strLength; ++i) out.push_back(static_cast<char>(GetRandomLetter() - 32));
    return out;
}

std::string StringExt::GetDateTimeString() {
    const std::time_t now = static_cast<std::time_t>(platform::Clock::UtcNowWholeSeconds());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // Eight characters and the terminator fit in the buffer.
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &tm);
    return Filter(text, [](char32_t c) { return !UnicodeText::IsWhiteSpace(c); });
}

std::string StringExt::ReplaceAll(std::string_view str, std::string_view charToReplace, std::string_view replaceWith) {
    std::string out(str);
    // Each pass works on the previous result, so inserted text can be replaced again: "a" with
    // characters "ab" and replacement "xb" becomes "xb", then "xxb".
    for (char32_t c : UnicodeText::Decode(charToReplace)) {
        const std::vector<std::string_view> segments = Split(out, Utf8(c));
        std::string next;
        for (size_t i = 0; i < segments.size(); ++i) {
            if (i > 0) next += replaceWith;
            next += segments[i];
        }
        // The segments point into `out`, so it may be overwritten only once `next` is complete.
        out = std::move(next);
    }
    return out;
}

// White space counts as special too, unless it is the exception.
bool StringExt::HasSpecialChar(std::string_view str, char32_t specialCharException) {
    return AnyChar(str, [&](char32_t c) {
        return !UnicodeText::IsLetter(c) && !UnicodeText::IsDecimalDigit(c) && c != specialCharException;
    });
}

bool StringExt::IsLetterOnly(std::string_view str) {
    return !AnyChar(str, [](char32_t c) { return !UnicodeText::IsLetter(c); });
}

bool StringExt::IsDigitOnly(std::string_view str) {
    return !AnyChar(str, [](char32_t c) { return !UnicodeText::IsDecimalDigit(c); });
}

std::vector<std::string> StringExt::SplitBetweenTextAndNumber(std::string_view str) {
    // Starts with one empty text, so back() is valid at once and "" gives one empty entry.
    std::vector<std::string> out(1);
    const std::u32string chars = UnicodeText::Decode(str);
    for (size_t i = 0; i < chars.size(); ++i) {
        UnicodeText::Append(out.back(), chars[i]);
        // A new run starts where the letter test changes between neighbours; digits, spaces and
        // signs share a run, so "ab1 c" gives "ab", "1 " and "c".
        if (i + 1 < chars.size() && UnicodeText::IsLetter(chars[i]) != UnicodeText::IsLetter(chars[i + 1]))
            out.emplace_back();
    }
    return out;
}

std::string StringExt::RemoveNumbersAndSpecialCharacters(std::string_view str) {
    std::string out;
    // Bytes of multi-byte characters lie outside both ranges, so accented letters vanish whole,
    // and so does white space, unlike in RemoveNonLetters.
    for (char ch : str)
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) out.push_back(ch);
    return out;
}
