#pragma once
#include <string>
#include <string_view>

#include "platform/core/color.h"

namespace platform {

// Locale-independent text conversions shared by data loading and the game.
class TextFormat {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a named colour ("red", "lightblue"...).
    // False, and `out` unchanged, when the text does not parse.
    static bool TryParseHtmlColor(std::string_view text, Color& out);
    // "RRGGBB" and "RRGGBBAA", upper-case hex of the byte colour.
    static std::string ToHtmlStringRGB(const Color& c);
    static std::string ToHtmlStringRGBA(const Color& c);
};

}  // namespace platform
