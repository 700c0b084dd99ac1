#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/enum_names.h"
#include "platform/resources/resources.h"

namespace platform {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A chain of TrueType files drawn through SDL2_ttf. SDL2_ttf does no fallback of its own, so the
// glyph of each code point comes from the first file that has it: DejaVu Sans covers Latin,
// Cyrillic, Greek and Arabic (presentation forms included), the Droid fallback font covers CJK.
// Faces open on first use, one per (file, pixel size, style). Pixel sizes are the em size in pixels.
//
// By resource path a font is "<path>.ttf" / "<path>.otf" below the resources root (with the
// default chain behind it), or "<path>.json" {"files": [...]} naming the files (absolute or
// resource paths). A name ending in " SDF" (signed-distance font assets of the original data) is
// looked up without the suffix. Any other name in "Fonts/" has no TTF of its own in this build and
// maps to the default chain, so authored font names never leave a text blank.
class Font : public Asset {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    explicit Font(std::vector<std::string> files, std::string name = "");
    ~Font() override;
    std::string_view TypeName() const override { return "Font"; }

    // DejaVu Sans, then the CJK fallback: one shared instance.
    static std::shared_ptr<Font> Default();

    const std::vector<std::string>& files() const { return files_; }
    // The primary file opens.
    bool usable() const;

    struct LineMetrics {
        int ascent = 0;    // baseline below the line top
        int descent = 0;   // positive, below the baseline
        int height = 0;    // ascent + descent
        int lineSkip = 0;  // baseline to baseline
    };
    // Of the primary face: lines keep one rhythm whatever face their glyphs come from.
    LineMetrics Metrics(int pixelSize) const;
    int FaceAscent(size_t face, int pixelSize) const;

    // The first face with a glyph for `cp`, 0 when none has it (the primary draws its box).
    size_t FaceFor(char32_t cp, int pixelSize) const;
    bool FaceHasGlyph(size_t face, char32_t cp, int pixelSize) const;
    bool HasGlyph(char32_t cp) const;

    // Pixel width of a run drawn with one face (kerning included).
    int MeasureRun(size_t face, int pixelSize, FontStyle style, std::u32string_view run) const;

    // A run in white: coverage in `alpha`, top row first, `height` the face's height.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };
    Bitmap RenderRun(size_t face, int pixelSize, FontStyle style, std::u32string_view run) const;

private:
    struct Faces;
    // The SDL2_ttf face (TTF_Font*), opened on first use; null when the file does not open.
    void* Face(size_t index, int pixelSize, FontStyle style) const;
    std::vector<std::string> files_;
    std::unique_ptr<Faces> faces_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3});
