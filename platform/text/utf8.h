#pragma once
#include <string>
#include <string_view>

namespace platform {

// UTF-8 ⇄ code points. Malformed bytes decode as U+FFFD, one per bad byte, so a broken string
// still shows where it broke instead of vanishing.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // Code points, not bytes (the display length of DESIGN's decision 5).
    static size_t Length(std::string_view text);
};

}  // namespace platform
