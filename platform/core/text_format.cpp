/*
 * Parses colour text into a Color and formats a Color back as hex digits. Text without a leading #
 * is looked up in a fixed name table; text with one is checked as hex and expanded into four byte
 * channels. Both routes write the result only once the whole text is accepted. The formatters
 * leave out the #, so a caller must add it before parsing their output again.
 */
#include "platform/core/text_format.h"

#include <cstdio>

namespace platform {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    uint8_t r, g, b, a;
};
// Names must be lower-case, since EqualsFold folds only the caller's text.
constexpr Named kNamed[] = {
    {"red", 255, 0, 0, 255},         {"cyan", 0, 255, 255, 255},        {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 160, 255},    {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},    {"lime", 0, 255, 0, 255},          {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255},   {"silver", 192, 192, 192, 255},    {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},    {"black", 0, 0, 0, 255},           {"orange", 255, 165, 0, 255},
    {"brown", 165, 42, 42, 255},     {"maroon", 128, 0, 0, 255},        {"green", 0, 128, 0, 255},
    {"olive", 128, 128, 0, 255},     {"navy", 0, 0, 128, 255},          {"teal", 0, 128, 128, 255},
    {"aqua", 0, 255, 255, 255},      {"magenta", 255, 0, 255, 255},     {"clear", 0, 0, 0, 0},
};

bool EqualsFold(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    // Both strings must end together: "reddish" against "red" stops at i = 3, short of its size 7,
    // and fails.
    return i == a.size() && b[i] == '\0';
}
}  // namespace

bool TextFormat::TryParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (auto& n : kNamed)
            if (EqualsFold(text, n.name)) {
                out = Color32{n.r, n.g, n.b, n.a};
                return true;
            }
        return false;
    }
    std::string_view h = text.substr(1);
    // Checked up front so the -1 from Hex never reaches the arithmetic below.
    for (char c : h)
        if (Hex(c) < 0) return false;
    // Alpha starts at 255, so the forms without an alpha digit come out opaque.
    uint8_t v[4] = {0, 0, 0, 255};
    if (h.size() == 3 || h.size() == 4) {
        // Times 17 repeats the digit: A is 10, and 10 * 17 = 170, the same as AA.
        for (size_t i = 0; i < h.size(); ++i) v[i] = static_cast<uint8_t>(Hex(h[i]) * 17);
    } else if (h.size() == 6 || h.size() == 8) {
        for (size_t i = 0; i < h.size() / 2; ++i) v[i] = static_cast<uint8_t>(Hex(h[2 * i]) * 16 + Hex(h[2 * i + 1]));
    } else {
        return false;
    }
    out = Color32{v[0], v[1], v[2], v[3]};
    return true;
}

std::string TextFormat::ToHtmlStringRGB(const Color& c) {
    Color32 b = c;
    // Six digits and the terminator take 7 bytes.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", b.r, b.g, b.b);
    return buf;
}

std::string TextFormat::ToHtmlStringRGBA(const Color& c) {
    Color32 b = c;
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return buf;
}

}  // namespace platform
