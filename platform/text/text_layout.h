#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/text/font.h"

namespace platform {

// Lines of text laid out in pixels at one font size: paragraphs split at "\n", greedy word
// wrapping at spaces (and between CJK characters, which need no spaces), a word longer than the
// line broken between letters. Each line is split into runs by the face that has their glyphs,
// so a Latin line with a Japanese word draws the word from the fallback face.
class TextLayout {
public:
    struct Settings {
        int pixelSize = 14;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1.0f;
        bool wrap = false;
        float wrapWidth = 0;  // pixels, when wrapping
    };
    struct Run {
        size_t face = 0;
        std::u32string text;
        int x = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    static TextLayout Build(std::shared_ptr<const Font> font, std::u32string_view text, const Settings& settings);

    const std::vector<Line>& lines() const { return lines_; }
    // The widest line.
    int width() const;
    // From the top of the first line to the bottom of the last.
    float height() const;
    float lineHeight() const { return lineHeight_; }
    int ascent() const { return metrics_.ascent; }
    const Settings& settings() const { return settings_; }

    // Keeps the lines that fit whole into `maxHeight` pixels.
    void TruncateToHeight(float maxHeight);

    // White glyphs with coverage in alpha (bottom row first, as textures are), each line placed
    // across the block by `hAlign` (0 left, 0.5 centre, 1 right). Null when nothing shows.
    std::shared_ptr<Texture> Rasterize(float hAlign) const;

private:
    std::vector<Run> MakeRuns(std::u32string_view text) const;
    int Measure(std::u32string_view text) const;
    void AddParagraph(std::u32string_view p);
    void AddLine(std::u32string_view text);

    std::shared_ptr<const Font> font_;
    Settings settings_;
    Font::LineMetrics metrics_;
    float lineHeight_ = 0;
    std::vector<Line> lines_;
};

}  // namespace platform
