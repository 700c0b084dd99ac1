/*
 * Converts colours between hex text, bytes and float channels. Hex text is stripped of its
 * prefixes, read two digits at a time and divided by 255 into floats. Unreadable text falls back
 * to white with a warning, while a byte array that is too short throws.
 */
#include "framework/ext/value/color_ext.h"

#include <cstdio>
#include <stdexcept>

#include "platform/core/log.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that at + 1 lies within the text. out is written only when both digits
// are valid.
bool ReadByte(const std::string& text, size_t at, uint8_t& out) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

void RemoveAll(std::string& text, std::string_view what) {
    // After an erase the following text moves to at, so the search resumes there. what must not be
    // empty, or the loop would never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::string ColorExt::ColorToHex(platform::Color32 color) {
    // Eight digits and the terminating null.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return text;
}

platform::Color ColorExt::HexToColor(std::string_view hex) {
    std::string text(hex);
    RemoveAll(text, "0x");
    RemoveAll(text, "#");
    uint8_t r = 0, g = 0, b = 0, a = 255;
    // "#FF8000" leaves six digits, read as 255, 128 and 0 with alpha kept at 255. With seven
    // characters, or more than eight, those after the sixth are ignored.
    const bool ok = text.size() >= 6 && ReadByte(text, 0, r) && ReadByte(text, 2, g) && ReadByte(text, 4, b) &&
                    (text.size() != 8 || ReadByte(text, 6, a));
    if (!ok) {
        platform::Log::Warning("ColorExt.HexToColor: \"", hex, "\" is not a hex colour, using white");
        return platform::Color::white();
    }
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::string ColorExt::ColorWithNewAlpha(std::string_view hex, float alpha) {
    // Unreadable text arrives here as white, so the result is then white with the requested alpha.
    platform::Color color = HexToColor(hex);
    color.a = alpha;
    return ColorToHex(platform::Color32(color));
}

platform::Color32 ColorExt::ByteArrayToColor(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4) throw std::out_of_range("ColorExt::ByteArrayToColor: needs 4 bytes");
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool ColorExt::ReplaceChannels(platform::Color& color, std::span<const float> rgba, std::string_view owner) {
    // Checked before the first write, so a refused array never changes the colour partly.
    if (rgba.size() > 4) {
        platform::Log::Error(owner, ".SetColor: ", rgba.size(), " channels given, at most 4");
        return false;
    }
    for (size_t i = 0; i < rgba.size(); ++i) color[static_cast<int>(i)] = rgba[i];
    return true;
}
