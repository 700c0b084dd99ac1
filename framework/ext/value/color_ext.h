#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

class ColorExt {
public:
    // r, g, b, a replaced from `rgba` in that order; a shorter array leaves the rest. More than
    // four channels is refused with an error line naming `owner`, and `color` stays as it was.
    static bool ReplaceChannels(platform::Color& color, std::span<const float> rgba, std::string_view owner);
    // Eight upper-case hex digits RRGGBBAA, no prefix.
    static std::string ColorToHex(platform::Color32 color);
    // Every "0x" and then every "#" is removed; the groups at 0, 2 and 4 give red, green and blue,
    // the group at 6 gives alpha when exactly 8 characters remain (255 otherwise). Save data is
    // read this way, so text that does not hold those groups as hex digits logs a warning and
    // gives opaque white, the untinted colour, instead of stopping the caller.
    static platform::Color HexToColor(std::string_view hex);
    // HexToColor(hex) with its alpha replaced by `alpha`, as 8-bit hex (clamped, ×255, ties to even).
    static std::string ColorWithNewAlpha(std::string_view hex, float alpha);
    static std::vector<float> ToFloats(const platform::Color& color) { return {color.r, color.g, color.b, color.a}; }
    // Not clamped.
    static platform::Color SetAlpha(platform::Color color, float a) {
        color.a = a;
        return color;
    }
    static std::vector<uint8_t> ColorToByteArray(platform::Color32 color) {
        return {color.r, color.g, color.b, color.a};
    }
    // Bytes 0 to 3 as r, g, b, a; fewer than 4 throws std::out_of_range.
    static platform::Color32 ByteArrayToColor(std::span<const uint8_t> bytes);
    static bool IsTransparent(platform::Color32 color) { return color.a == 0; }
    static platform::Color32 WithAlpha(platform::Color32 color, uint8_t a) {
        color.a = a;
        return color;
    }
};
