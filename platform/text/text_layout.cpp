/*
 * Turns a string into positioned glyph runs and then, on request, into one white texture with
 * coverage in alpha. Build fixes the font metrics first and cuts the text at newlines;
 * AddParagraph picks line breaks by measuring candidate pieces, and AddLine stores each chosen
 * piece as runs. Measuring and storing both go through MakeRuns, so the width a break was judged
 * by is the width the line ends up with. Rasterize reads the stored lines and leaves them
 * unchanged.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters every face has; they stay in the run they follow instead of splitting it.
bool IsCommon(char32_t c) { return IsSpace(c) || (c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')); }

}  // namespace

TextLayout TextLayout::Build(std::shared_ptr<const Font> font, std::u32string_view text, const Settings& settings) {
    TextLayout t;
    t.font_ = font ? std::move(font) : Font::Default();
    t.settings_ = settings;
    // Clamped before the metrics are asked for; later steps read this copy, not the argument.
    t.settings_.pixelSize = std::max(1, settings.pixelSize);
    t.metrics_ = t.font_->Metrics(t.settings_.pixelSize);
    t.lineHeight_ = static_cast<float>(t.metrics_.lineSkip) * settings.lineSpacing;
    // No lines at all here, so height() is 0 and Rasterize gives null.
    if (text.empty()) return t;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find(U'\n', start);
        // "a\n" yields "a" and then an empty paragraph, so a trailing newline adds a blank line.
        t.AddParagraph(text.substr(start, nl == std::u32string_view::npos ? nl : nl - start));
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    return t;
}

// Groups neighbouring characters by face, then measures each run whole so that kerning inside it
// counts. In "Hi 日" the space stays with "Hi", and the last character opens a second run when
// another face supplies it.
std::vector<TextLayout::Run> TextLayout::MakeRuns(std::u32string_view text) const {
    std::vector<Run> runs;
    const int px = settings_.pixelSize;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        size_t face;
        if (!runs.empty() && IsCommon(c) && font_->FaceHasGlyph(runs.back().face, c, px))
            face = runs.back().face;
        else
            face = font_->FaceFor(c, px);
        if (runs.empty() || runs.back().face != face) runs.push_back(Run{face, {}, 0, 0});
        runs.back().text.push_back(c);
    }
    int x = 0;
    for (auto& r : runs) {
        r.x = x;
        r.width = font_->MeasureRun(r.face, px, settings_.style, r.text);
        x += r.width;
    }
    return runs;
}

int TextLayout::Measure(std::u32string_view text) const {
    int w = 0;
    for (auto& r : MakeRuns(text)) w += r.width;
    return w;
}

void TextLayout::AddLine(std::u32string_view text) {
    Line line;
    line.runs = MakeRuns(text);
    for (auto& r : line.runs) line.width += r.width;
    lines_.push_back(std::move(line));
}

void TextLayout::AddParagraph(std::u32string_view p) {
    // An empty paragraph still adds a line, which keeps blank lines in the height.
    if (!settings_.wrap || p.empty()) {
        AddLine(p);
        return;
    }
    const float limit = std::max(0.0f, settings_.wrapWidth);
    auto trimmedEnd = [&](size_t s, size_t e) {
        while (e > s && IsSpace(p[e - 1])) --e;
        return e;
    };
    size_t s = 0;
    while (s < p.size()) {
        // End of the longest piece that fits, 0 while none does. For "ab cd" with room for "ab"
        // alone, e = 2 fits, e = 5 does not, and the line ends at 2.
        size_t best = 0;
        for (size_t e = s + 1; e <= p.size(); ++e) {
            const bool breakable = e == p.size() || IsSpace(p[e]) || IsCjk(p[e]) || IsCjk(p[e - 1]);
            // An end just after a space is skipped: trimmed, it would measure the same as the end
            // before that space.
            if (!breakable || (e < p.size() && IsSpace(p[e - 1]))) continue;
            if (static_cast<float>(Measure(p.substr(s, trimmedEnd(s, e) - s))) <= limit)
                best = e;
            else
                break;
        }
        if (best == 0) {
            // One word wider than the line: as many letters as fit, at least one.
            best = s + 1;
            // Starts at two characters because the first is taken whatever its width, so s
            // advances even with a limit of 0.
            for (size_t e = s + 2; e <= p.size(); ++e) {
                if (static_cast<float>(Measure(p.substr(s, e - s))) > limit) break;
                best = e;
            }
        }
        // Spaces at a break vanish from both lines: trimmed here, skipped below. Those opening the
        // paragraph stay.
        AddLine(p.substr(s, trimmedEnd(s, best) - s));
        s = best;
        while (s < p.size() && IsSpace(p[s])) ++s;
    }
}

int TextLayout::width() const {
    int w = 0;
    for (auto& l : lines_) w = std::max(w, l.width);
    return w;
}

float TextLayout::height() const {
    if (lines_.empty()) return 0;
    // The last line counts with its glyph height, not the line step: three lines at step 20 and
    // height 17 give 57.
    return static_cast<float>(lines_.size() - 1) * lineHeight_ + static_cast<float>(metrics_.height);
}

// Drops lines from the end until the block fits, possibly all of them; the small tolerance absorbs
// float rounding.
void TextLayout::TruncateToHeight(float maxHeight) {
    while (!lines_.empty() && height() > maxHeight + 0.001f) lines_.pop_back();
}

std::shared_ptr<Texture> TextLayout::Rasterize(float hAlign) const {
    const int w = width();
    const int h = static_cast<int>(std::ceil(height()));
    if (w <= 0 || h <= 0) return nullptr;
    auto tex = std::make_shared<Texture>(w, h, "Text");
    auto px = tex->pixelData();
    for (auto& p : px) p = Color32{255, 255, 255, 0};
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // Rounded per line from the exact product, so a fractional step does not accumulate error:
        // at 16.5 the tops are 0, 17, 33.
        const int top = static_cast<int>(std::floor(static_cast<float>(i) * lineHeight_ + 0.5f));
        const int baseline = top + metrics_.ascent;
        const int x0 = static_cast<int>(std::lround(static_cast<float>(w - line.width) * hAlign));
        for (const Run& run : line.runs) {
            const Font::Bitmap bmp = font_->RenderRun(run.face, settings_.pixelSize, settings_.style, run.text);
            // Aligns baselines across faces: a face with a smaller ascent than the primary starts
            // lower.
            const int dstTop = baseline - font_->FaceAscent(run.face, settings_.pixelSize);
            for (int by = 0; by < bmp.height; ++by) {
                const int y = dstTop + by;
                if (y < 0 || y >= h) continue;
                for (int bx = 0; bx < bmp.width; ++bx) {
                    const int x = x0 + run.x + bx;
                    if (x < 0 || x >= w) continue;
                    const uint8_t a = bmp.alpha[static_cast<size_t>(by) * static_cast<size_t>(bmp.width) + static_cast<size_t>(bx)];
                    // Flips rows, since the bitmap runs top down and the texture bottom up: with h
                    // = 20, y = 0 lands in row 19.
                    Color32& dst = px[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                    // Where runs or lines overlap the stronger coverage stays, so a later
                    // transparent pixel cannot erase a glyph.
                    dst.a = std::max(dst.a, a);
                }
            }
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace platform
