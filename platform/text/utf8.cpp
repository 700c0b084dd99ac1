/*
 * Converts between UTF-8 bytes and code points without ever failing: whatever is not a valid
 * character becomes U+FFFD in either direction. Decode checks a sequence in full before accepting
 * it, and Encode builds its result through Append.
 */
#include "platform/text/utf8.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence led by `b`, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    // C0 and C1 could lead only overlong forms of ASCII, so they are refused here and Decode needs
    // no overlong test for two bytes.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int len = SequenceLength(b);
        // The length test also guards the reads of continuation bytes below against running past
        // the end.
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (len == 1) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. E2 82 AC goes 0x2, 0x82, 0x20AC.
        char32_t cp = b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (!ok || overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Advances one byte, not len, so a valid character right after a broken lead survives.
            // ED A0 80, a surrogate, gives three replacements.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so surrogates and oversized values are written as the
    // three bytes of U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) Append(out, cp);
    return out;
}

// Malformed bytes count too, one for each replacement Decode emits.
size_t Utf8::Length(std::string_view text) { return Decode(text).size(); }

}  // namespace platform
