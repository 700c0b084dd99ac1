#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/color.h"

// Colours as the characters file keeps them: red, green, blue, alpha bytes.
class CharacterColors {
public:
    static std::vector<uint8_t> ToBytes(const platform::Color& c);
    // Missing bytes read as 255.
    static platform::Color FromBytes(const std::vector<uint8_t>& bytes);
    // The colour's red, green and blue with the renderer's own alpha kept.
    static platform::Color KeepAlpha(const platform::Color& tint, const platform::Color& previous) {
        return {tint.r, tint.g, tint.b, previous.a};
    }
};
