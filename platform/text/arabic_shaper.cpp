#include "platform/text/arabic_shaper.h"

#include <fribidi.h>

#include <vector>

#include "platform/text/utf8.h"

namespace platform {

namespace {

std::u32string ShapeLine(std::u32string_view line, ArabicShaper::BaseDirection base) {
    if (line.empty()) return {};
    std::vector<FriBidiChar> in(line.begin(), line.end());
    std::vector<FriBidiChar> out(in.size() + 1, 0);
    FriBidiParType dir = base == ArabicShaper::BaseDirection::RightToLeft ? FRIBIDI_PAR_RTL
                         : base == ArabicShaper::BaseDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                            : FRIBIDI_PAR_ON;
    // log2vis runs the whole chain: bidi levels, Arabic joining, shaping to presentation forms
    // with ligatures, then reordering the line.
    if (fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &dir, out.data(), nullptr, nullptr,
                        nullptr) == 0)
        return std::u32string(line);
    std::u32string shaped;
    shaped.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A ligature leaves a zero-width filler where its second letter was; it would only
        // draw as a missing-glyph box.
        if (out[i] == FRIBIDI_CHAR_FILL) continue;
        shaped.push_back(static_cast<char32_t>(out[i]));
    }
    return shaped;
}

}  // namespace

std::u32string ArabicShaper::Shape(std::u32string_view logical, BaseDirection base) {
    std::u32string result;
    result.reserve(logical.size());
    size_t start = 0;
    while (true) {
        const size_t nl = logical.find(U'\n', start);
        const std::u32string_view line = logical.substr(start, nl == std::u32string_view::npos ? nl : nl - start);
        result += ShapeLine(line, base);
        if (nl == std::u32string_view::npos) break;
        result.push_back(U'\n');
        start = nl + 1;
    }
    return result;
}

std::string ArabicShaper::Shape(std::string_view logical, BaseDirection base) {
    return Utf8::Encode(Shape(std::u32string_view(Utf8::Decode(logical)), base));
}

}  // namespace platform
