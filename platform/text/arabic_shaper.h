#pragma once
#include <string>
#include <string_view>

namespace platform {

// Turns logical-order text into what a left-to-right glyph renderer must draw for Arabic:
// letters in their joined presentation forms (isolated, initial, medial, final; lam-alef
// ligatures) and every line reordered into display order, through GNU FriBidi. The text
// renderer draws the result as given, with no second bidi pass.
//
// Lines ("\n") are shaped one by one, so a multi-line text keeps its line order. Text without
// right-to-left letters comes back unchanged.
class ArabicShaper {
public:
    enum class BaseDirection { RightToLeft, Auto, LeftToRight };
    static std::string Shape(std::string_view logical, BaseDirection base = BaseDirection::RightToLeft);
    static std::u32string Shape(std::u32string_view logical, BaseDirection base = BaseDirection::RightToLeft);
};

}  // namespace platform
