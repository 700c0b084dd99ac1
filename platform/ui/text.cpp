/*
 * Turns a string into a texture and places it as one quad in the node's rectangle. Measuring and
 * drawing both decode, shape and lay out the text, but at different scales: preferred sizes use
 * canvas units, drawing uses screen pixels. Each keeps its last result with the inputs that made
 * it, and the setters only store values, so a change is noticed by comparing those inputs at the
 * next query or draw. Draw must settle the raster and its rectangle before the base class draws,
 * since the mesh is built from both.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/text/arabic_shaper.h"
#include "platform/text/utf8.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::u32string Text::DisplayText() const {
    std::u32string s = Utf8::Decode(text_);
    return shaping_ ? ArabicShaper::Shape(std::u32string_view(s)) : s;
}

// Compares the inputs that preferred sizes depend on. Alignment, vertical mode and best fit are
// left out because neither measurement uses them; a new input to the measuring must be added here
// too.
bool Text::Measured::Matches(const Text& t, float width) const {
    return text == t.text_ && font == t.font().get() && size == t.fontSize_ && style == t.style_ &&
           lineSpacing == t.lineSpacing_ && wrap == (t.hWrap_ == HorizontalWrapMode::Wrap) && shaping == t.shaping_ &&
           wrapWidth == width;
}

// k is pixels per canvas unit, and r stays in canvas units. Its sides are scaled to match
// pixelSize: a width of 160 at k 1.5 wraps at 240 pixels.
TextLayout Text::LayoutAt(int pixelSize, float k, const Rect& r) const {
    TextLayout::Settings s;
    s.pixelSize = pixelSize;
    s.style = style_;
    s.lineSpacing = lineSpacing_;
    s.wrap = hWrap_ == HorizontalWrapMode::Wrap;
    s.wrapWidth = r.width * k;
    TextLayout layout = TextLayout::Build(font(), DisplayText(), s);
    if (vWrap_ == VerticalWrapMode::Truncate) layout.TruncateToHeight(r.height * k);
    return layout;
}

// With best fit on, searches minSize_ to maxSize_ for the largest size that fits and ignores
// fontSize_. The search relies on larger sizes taking more room. Every probe builds a whole
// layout; the default range of 10 to 40 needs at most six.
int Text::ResolvedFontSize() const {
    if (!bestFit_) return fontSize_;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize_;
    const Rect r = rt->rect();
    auto fits = [&](int size) {
        TextLayout::Settings s;
        s.pixelSize = size;
        s.style = style_;
        s.lineSpacing = lineSpacing_;
        s.wrap = hWrap_ == HorizontalWrapMode::Wrap;
        s.wrapWidth = r.width;
        const TextLayout l = TextLayout::Build(font(), DisplayText(), s);
        // The small slack keeps float rounding from rejecting a text that fills the rectangle
        // exactly.
        return l.height() <= r.height + 0.001f && static_cast<float>(l.width()) <= r.width + 0.001f;
    };
    int lo = std::max(1, minSize_), hi = std::max(lo, maxSize_);
    // When even the smallest size is too big it is used anyway. From here on, lo is a size known
    // to fit.
    if (!fits(lo)) return lo;
    while (lo < hi) {
        // Rounds up so that lo = mid makes progress: with 10 and 11, mid is 11, whereas rounding
        // down would give 10 and loop forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TextLayout Text::Layout() const {
    RectTransform* rt = rectTransform();
    return LayoutAt(ResolvedFontSize(), 1.0f, rt ? rt->rect() : Rect{});
}

float Text::preferredWidth() const {
    // The -1 stands in for a wrap width, so resizing the rectangle does not force a new
    // measurement.
    if (preferredWidth_.Matches(*this, -1)) return preferredWidth_.value;
    TextLayout::Settings s;
    s.pixelSize = fontSize_;
    s.style = style_;
    s.lineSpacing = lineSpacing_;
    const float w = static_cast<float>(TextLayout::Build(font(), DisplayText(), s).width());
    preferredWidth_ = Measured{text_, font().get(), fontSize_, style_, lineSpacing_, hWrap_ == HorizontalWrapMode::Wrap,
                               shaping_, -1, w};
    return w;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    const bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
    // The rectangle's width counts only when wrapping; otherwise -1 keeps the cached height valid
    // across resizes.
    const float width = rt && wrap ? rt->rect().width : -1;
    if (preferredHeight_.Matches(*this, width)) return preferredHeight_.value;
    TextLayout::Settings s;
    s.pixelSize = fontSize_;
    s.style = style_;
    s.lineSpacing = lineSpacing_;
    s.wrap = wrap;
    s.wrapWidth = width;
    const float h = TextLayout::Build(font(), DisplayText(), s).height();
    preferredHeight_ = Measured{text_, font().get(), fontSize_, style_, lineSpacing_, wrap, shaping_, width, h};
    return h;
}

void Text::Draw(RenderContext& ctx, float alpha) {
    RectTransform* rt = rectTransform();
    Node* n = node();
    if (!rt || !n || text_.empty()) return;
    const Rect r = rt->rect();
    // Screen pixels per canvas unit at this node, so the raster matches the screen 1:1.
    const Vector2 o = ctx.WorldToScreen(n->TransformPoint(Vector3{0, 0, 0}));
    const Vector2 ex = ctx.WorldToScreen(n->TransformPoint(Vector3{1, 0, 0}));
    const Vector2 ey = ctx.WorldToScreen(n->TransformPoint(Vector3{0, 1, 0}));
    // Takes the larger of the two axis scales, so a node stretched one way is rasterised for its
    // longer side.
    const float k = std::max((ex - o).Magnitude(), (ey - o).Magnitude());
    // Written as a negation so that NaN is rejected along with a scale near zero, before the
    // divisions by k below.
    if (!(k > 1e-4f)) return;
    // Font size 14 at k 1.5 asks for 21 pixels; the clamp bounds the result at extreme zoom.
    const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(ResolvedFontSize()) * k)), 1, 1024);
    const float hAlign = HorizontalFraction(alignment_);
    // Limits are rounded to whole pixels, so tiny rectangle changes reuse the raster, and -1 marks
    // a limit that is not in force. Colour and vertical alignment are absent because they affect
    // only the quad.
    RasterKey key{text_,
                  font().get(),
                  px,
                  hWrap_ == HorizontalWrapMode::Wrap ? static_cast<int>(std::floor(r.width * k + 0.5f)) : -1,
                  vWrap_ == VerticalWrapMode::Truncate ? static_cast<int>(std::floor(r.height * k + 0.5f)) : -1,
                  lineSpacing_,
                  style_,
                  hAlign,
                  shaping_};
    if (!(key == rasterKey_) || !raster_) {
        raster_ = LayoutAt(px, k, r).Rasterize(hAlign);
        rasterKey_ = key;
    }
    if (!raster_) return;
    // Back from pixels to canvas units, the space of r.
    const float w = static_cast<float>(raster_->width()) / k, h = static_cast<float>(raster_->height()) / k;
    const float x = r.x + (r.width - w) * hAlign;
    // y grows upwards, so the offset is taken down from yMax: with height 100, text height 40 and
    // a fraction of 0.5, the top lies 30 below the edge.
    const float top = r.yMax() - (r.height - h) * VerticalFractionFromTop(alignment_);
    drawRect_ = Rect{x, top - h, w, h};
    Graphic::Draw(ctx, alpha);
}

void Text::BuildMesh(std::vector<RenderVertex>& v, std::vector<int>& idx, const Color& c) const {
    if (raster_) AddQuad(v, idx, drawRect_, Rect{0, 0, 1, 1}, c);
}

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    f.Field("text", text_);
    f.Field("font", font_);
    f.Field("fontSize", fontSize_);
    f.Field("fontStyle", style_);
    f.Field("lineSpacing", lineSpacing_);
    f.Field("alignment", alignment_);
    f.Field("horizontalOverflow", hWrap_);
    f.Field("verticalOverflow", vWrap_);
    f.Field("resizeTextForBestFit", bestFit_);
    f.Field("resizeTextMinSize", minSize_);
    f.Field("resizeTextMaxSize", maxSize_);
    f.Field("arabicShaping", shaping_);
}

QLLBY_REGISTER_COMPONENT(Text);
[[maybe_unused]] static const bool kTextMethods = ComponentRegistry::RegisterMethod<Text>("SetText", &Text::SetText);

}  // namespace platform
