#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/text_format.h"

// Colours of the witch's props as saved: "#RRGGBBAA".
namespace witch_color {

inline std::string ToText(const platform::Color& c) {
    // Appended rather than "#" + text: GCC 12 at -O3 warns falsely on that prepend.
    std::string text = "#";
    text += platform::TextFormat::ToHtmlStringRGBA(c);
    return text;
}
// False, and `out` unchanged, for a text that is no colour.
inline bool FromText(const std::string& text, platform::Color& out) {
    return platform::TextFormat::TryParseHtmlColor(text, out);
}

}  // namespace witch_color
