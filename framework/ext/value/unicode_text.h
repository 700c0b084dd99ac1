#pragma once
#include <string>
#include <string_view>

// UTF-8 text handling for the text extensions: code points in and out, the Unicode classes the
// extensions test (letter, decimal digit, number, white space) and an ASCII case fold. A
// "character" here is one code point; malformed bytes read as U+FFFD. Nothing depends on the
// process locale, so ids compare the same on every device.
class UnicodeText {
public:
    // The code point at `pos`, advancing `pos` past it (one byte for a malformed sequence).
    static char32_t DecodeAt(std::string_view text, size_t& pos);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t c);
    static std::string Encode(std::u32string_view text);
    static size_t Length(std::string_view text);

    // Letter: categories Lu, Ll, Lt, Lm, Lo. Decimal digit: Nd. Number: Nd, Nl, No.
    static bool IsLetter(char32_t c);
    static bool IsDecimalDigit(char32_t c);
    static bool IsNumber(char32_t c);
    // Zs, Zl, Zp and the controls tab, line feed, vertical tab, form feed, carriage return, U+0085.
    static bool IsWhiteSpace(char32_t c);
    static bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

    static std::string_view Trim(std::string_view text);

    // Only A-Z and a-z change; every other character is left as it is.
    static char32_t ToLowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }
    static char32_t ToUpperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
    static std::string ToLowerAscii(std::string_view text);
    static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
};
