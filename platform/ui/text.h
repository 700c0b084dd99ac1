#pragma once
#include <memory>
#include <string>

#include "platform/text/font.h"
#include "platform/text/text_anchor.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/i_layout_element.h"

namespace platform {

// A UTF-8 string drawn in its rectangle with SDL2_ttf, glyph by glyph from the first face of
// the font that has it (DejaVu Sans, then the CJK fallback). fontSize is in canvas units; the
// text is rasterised at the size it covers on screen, so it stays sharp at any canvas scale.
// The string is drawn as given, left to right: Arabic is shaped beforehand (ArabicShaper).
// Wrap breaks lines at the rectangle's width; Truncate drops the lines that do not fit its
// height. Best fit shrinks the size (down to resizeTextMinSize) until the text fits.
class Text : public Graphic, public ILayoutElement {
    QLLBY_COMPONENT(Text)

public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // Never null: a text without its own font draws with Font::Default().
    std::shared_ptr<Font> font() const { return font_ ? font_ : Font::Default(); }
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s) { style_ = s; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; }
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int v) { minSize_ = v; }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int v) { maxSize_ = v; }
    // Authored Arabic in logical order is shaped (ArabicShaper) when laid out. Off by default:
    // game code writes texts it has shaped already.
    bool arabicShaping() const { return shaping_; }
    void SetArabicShaping(bool v) { shaping_ = v; }
    // What is laid out and drawn: the text, shaped when asked.
    std::u32string DisplayText() const;

    // The size used for the current rectangle (best fit may pick a smaller one).
    int ResolvedFontSize() const;
    // Laid out in canvas units for the current rectangle, as drawn.
    TextLayout Layout() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(RenderContext& ctx, float alpha) override;
    void Describe(Fields& f) override;

protected:
    void BuildMesh(std::vector<RenderVertex>& vertices, std::vector<int>& indices, const Color& c) const override;
    const Texture* mainTexture() const override { return raster_.get(); }

private:
    TextLayout LayoutAt(int pixelSize, float unitsToPixels, const Rect& r) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool shaping_ = false;

    // Layout queries come every frame from the layout pass: measured once per change.
    struct Measured {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 0;
        bool wrap = false;
        bool shaping = false;
        float wrapWidth = -1;
        float value = 0;
        bool Matches(const Text& t, float width) const;
    };
    mutable Measured preferredWidth_, preferredHeight_;

    // The last raster and what it was made from.
    struct RasterKey {
        std::string text;
        const Font* font = nullptr;
        int pixelSize = 0;
        int wrapWidth = -1;
        int maxHeight = -1;
        float lineSpacing = 0;
        FontStyle style = FontStyle::Normal;
        float hAlign = 0;
        bool shaping = false;
        bool operator==(const RasterKey&) const = default;
    };
    RasterKey rasterKey_;
    std::shared_ptr<Texture> raster_;
    Rect drawRect_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::Text::HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1});
QLLBY_ENUM_NAMES(platform::Text::VerticalWrapMode, {"Truncate", 0}, {"Overflow", 1});
