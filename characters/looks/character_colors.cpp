/*
 * Converts colours between float channels and a list of four bytes, with a short list read as if
 * it were filled up with 255.
 */
#include "characters/looks/character_colors.h"

#include <algorithm>
#include <cmath>

using platform::Color;

std::vector<uint8_t> CharacterColors::ToBytes(const Color& c) {
    // Clamped before scaling, so a channel outside 0 to 1 cannot wrap around in the cast. 0.5
    // gives 127.5, is stored as 128 and reads back as about 0.502.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color CharacterColors::FromBytes(const std::vector<uint8_t>& bytes) {
    auto at = [&](size_t i) { return (i < bytes.size() ? bytes[i] : 255) / 255.0f; };
    return {at(0), at(1), at(2), at(3)};
}
