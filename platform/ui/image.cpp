/*
 * Draws a sprite, or a plain coloured rectangle when there is none, as a simple, nine-part sliced,
 * tiled or partly filled image. BuildMesh picks a builder by type, and each builder appends
 * vertices and indices to the caller's lists, matching positions in the rectangle with the same
 * portion of the sprite's texture area. pixelsPerUnit ties sprite pixels to layout units and feeds
 * the preferred sizes, borders and tile sizes. Raycast uses the same aspect-fitted rectangle as
 * the simple image, so see-through or empty parts can let a press pass.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

namespace {

// Maps a point of the unit square into the rectangle. Used with the same point on the draw
// rectangle and on the texture rectangle, it keeps both in step.
Vector2 Lerp2(const Rect& r, Vector2 t) { return Vector2{r.x + r.width * t.x, r.y + r.height * t.y}; }

// The point where the ray from `c` at angle `a` leaves the unit square.
Vector2 SquareExit(Vector2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    // Finds the nearest side the ray is heading for. Nearly zero components are skipped, as they
    // would divide by almost nothing. From (0.5, 0.5) at 45 degrees both sides give about 0.707,
    // so the exit is the corner (1, 1).
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e29f) t = 0;
    return Vector2{Mathf::Clamp01(c.x + dx * t), Mathf::Clamp01(c.y + dy * t)};
}

}  // namespace

// BuildFilled scales widths and sweeps by this value and relies on it lying between 0 and 1.
void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

// Sprite pixels per layout unit. A sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. A missing sprite or canvas counts as 100, as does a reference that is not
// positive.
float Image::pixelsPerUnit() const {
    const Sprite* s = overrideSprite().get();
    const float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    return ref > 0 ? spritePpu / ref : spritePpu / 100.0f;
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite().get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // The anchors are brought together first, so that the size set next is the full size and not a
    // difference from the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2{s->rect().width / ppu, s->rect().height / ppu});
}

float Image::preferredWidth() const {
    const Sprite* s = overrideSprite().get();
    if (!s) return 0;
    // The middle of a sliced or tiled image can shrink to nothing, so only the left and right
    // borders ask for room: 10 + 10 pixels at 1 pixel per unit give 20.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = overrideSprite().get();
    if (!s) return 0;
    // Here y is the bottom border and w the top one.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

const Texture* Image::mainTexture() const {
    const Sprite* s = overrideSprite().get();
    return s ? s->texture().get() : nullptr;
}

// Turns the sprite's pixel rectangle into texture fractions: x 64 and width 64 on a texture 256
// wide give 0.25 and 0.25. Without a usable texture the full 0 to 1 range is returned, which also
// avoids dividing by zero.
Rect Image::SpriteUv(const Sprite& s) const {
    const Texture* t = s.texture().get();
    if (!t || t->width() <= 0 || t->height() <= 0) return Rect{0, 0, 1, 1};
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Rect{s.rect().x / w, s.rect().y / h, s.rect().width / w, s.rect().height / h};
}

Rect Image::DrawRect(const Rect& r, const Sprite* s) const {
    // Sizes of zero or less have no usable ratio, so the rectangle is returned as it is.
    if (!preserveAspect_ || !s || s->rect().width <= 0 || s->rect().height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    Rect out = r;
    // The sprite is relatively wider, so the width is kept and the height shrinks around the
    // centre: 200 by 100 in a square of 100 becomes 100 by 50, moved up by 25. The other branch
    // does the same with the width.
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteRatio;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

void Image::BuildSliced(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Sprite& s,
                        const Color& c) const {
    const Rect uv = SpriteUv(s);
    const Vector4 b = s.border();  // left, bottom, right, top in pixels
    // A larger multiplier makes the borders thinner, and one that is not positive counts as 1.
    const float ppu = pixelsPerUnit() * (ppuMultiplier_ > 0 ? ppuMultiplier_ : 1.0f);
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (l + ri > r.width && l + ri > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which keeps their
        // proportion and leaves no middle column.
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float sw = s.rect().width > 0 ? s.rect().width : 1, sh = s.rect().height > 0 ? s.rect().height : 1;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled borders in sprite pixels, while the positions above use the
    // scaled ones, so a squeezed border still shows its whole artwork.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.x / sw, uv.xMax() - uv.width * b.z / sw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.y / sh, uv.yMax() - uv.height * b.w / sh, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Skips parts with no extent, such as a border of 0 or a middle used up by the
            // borders.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(v, idx, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                    Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
}

void Image::BuildTiled(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Sprite& s,
                       const Color& c) const {
    const Rect uv = SpriteUv(s);
    const float ppu = pixelsPerUnit() * (ppuMultiplier_ > 0 ? ppuMultiplier_ : 1.0f);
    const float tw = s.rect().width / ppu, th = s.rect().height / ppu;
    if (tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return;
    // Too many tiles means the sprite is tiny against the rectangle: stretch instead.
    if (r.width / tw * (r.height / th) > 10000) {
        AddQuad(v, idx, r, uv, c);
        return;
    }
    // Tiles start at the rectangle's minimum corner. The small margin stops rounding in the
    // repeated addition from adding a sliver of a tile at the far edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += th) {
        const float y1 = std::min(y + th, r.yMax());
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tw) {
            const float x1 = std::min(x + tw, r.xMax());
            // A tile cut by the edge shows only the matching part of the sprite: tiles of 50
            // across 120 end in one 20 wide, with 0.4 of the texture width.
            const Rect part{uv.x, uv.y, uv.width * (x1 - x) / tw, uv.height * (y1 - y) / th};
            AddQuad(v, idx, Rect::MinMaxRect(x, y, x1, y1), part, c);
        }
    }
}

void Image::BuildFilled(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Rect& uv,
                        const Color& c) const {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect q = r, u = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Position and texture are cut by the same fraction, so the picture is uncovered and
            // not squeezed. With width 200 and amount 0.25 the strip is 50 wide, and origin 1
            // moves it to the far end, starting at 150.
            q.width = r.width * amount;
            u.width = uv.width * amount;
            if (fillOrigin_ == 1) {
                q.x = r.xMax() - q.width;
                u.x = uv.xMax() - u.width;
            }
        } else {
            q.height = r.height * amount;
            u.height = uv.height * amount;
            if (fillOrigin_ == 1) {
                q.y = r.yMax() - q.height;
                u.y = uv.yMax() - u.height;
            }
        }
        AddQuad(v, idx, q, u, c);
        return;
    }
    // Radial: a fan around the centre, cut where the sweep ends. Between two consecutive angles
    // (sweep ends and the square's corners) the square's edge is straight, so the fan is exact.
    constexpr float kDeg = Mathf::Deg2Rad;
    Vector2 centre;
    float lo = 0, hi = 0;  // interior angle range, degrees
    // Wraps any stored origin into 0 to 3, negative ones too (-1 becomes 3), because it indexes
    // the tables below.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        // The two tables belong together: each corner is paired with the angle from which a 90
        // degree turn covers the square. The top left corner, origin 1, turns from -90 to 0.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {0, -90, 180, 90};
        centre = corners[o];
        lo = starts[o];
        hi = lo + 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        // Midpoints of the bottom, left, top and right edges, each with the start of the half turn
        // that faces into the square.
        static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {0, -90, 180, 90};
        centre = mids[o];
        lo = starts[o];
        hi = lo + 180;
    } else {
        // The centre is fixed here, so the origin only chooses the starting direction: down, left,
        // up or right.
        static const float starts[4] = {-90, 180, 90, 0};
        centre = Vector2{0.5f, 0.5f};
        lo = starts[o];
        hi = lo + 360;
    }
    // From the origin edge, a sweep in degrees; negative runs clockwise.
    float a0, sweep;
    if (fillMethod_ == FillMethod::Radial360) {
        a0 = lo;
        sweep = (fillClockwise_ ? -360.0f : 360.0f) * amount;
    } else {
        // A clockwise sweep starts at the high end and runs down. For a half turn from the bottom
        // edge with amount 0.25, it starts at 180 and sweeps by -45.
        a0 = fillClockwise_ ? hi : lo;
        sweep = (fillClockwise_ ? -1.0f : 1.0f) * (hi - lo) * amount;
    }
    std::vector<float> angles{a0};
    static const Vector2 sq[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : sq) {
        const Vector2 d = k - centre;
        // A corner that is the fan's own centre has no direction from it, as happens in the
        // quarter turn.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float phi = std::atan2(d.y, d.x) / kDeg;
        // Bring the corner angle into the sweep's direction of travel.
        float rel = phi - a0;
        // The double fmod handles differences of either sign. From -90 to a corner at 135 the
        // difference is 225 going counterclockwise and -135 going clockwise.
        if (sweep > 0)
            rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        else
            rel = -std::fmod(std::fmod(-rel, 360.0f) + 360.0f, 360.0f);
        // Keeps only corners strictly inside the sweep. One lying on either end would add a
        // triangle with no area.
        if (std::fabs(rel) > 1e-4f && std::fabs(rel) < std::fabs(sweep) - 1e-4f) angles.push_back(a0 + rel);
    }
    angles.push_back(a0 + sweep);
    // Corners were added in table order, so they are sorted along the direction of travel. The
    // first and last entries are the sweep's ends and must stay in place.
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    const Vector2 cl = Lerp2(r, centre), cu = Lerp2(uv, centre);
    // Each pair of neighbouring angles gives one triangle with its own three vertices. A full
    // circle from the centre has 4 corners between its ends, so 5 triangles.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 p = SquareExit(centre, angles[i] * kDeg);
        const Vector2 q = SquareExit(centre, angles[i + 1] * kDeg);
        // Taken before the vertices are added, since the list may already hold others and the
        // indices count from its start.
        const int base = static_cast<int>(v.size());
        v.push_back(RenderVertex{Vector3{cl.x, cl.y, 0}, cu, c});
        const Vector2 pl = Lerp2(r, p), ql = Lerp2(r, q);
        v.push_back(RenderVertex{Vector3{pl.x, pl.y, 0}, Lerp2(uv, p), c});
        v.push_back(RenderVertex{Vector3{ql.x, ql.y, 0}, Lerp2(uv, q), c});
        idx.push_back(base);
        idx.push_back(base + 1);
        idx.push_back(base + 2);
    }
}

void Image::BuildMesh(std::vector<RenderVertex>& v, std::vector<int>& idx, const Color& c) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Sprite* s = overrideSprite().get();
    const Rect r = rt->rect();
    if (!s) {
        // Without a sprite only the fill still matters; the other types all become one plain quad.
        if (type_ == Type::Filled)
            BuildFilled(v, idx, r, Rect{0, 0, 1, 1}, c);
        else
            AddQuad(v, idx, r, Rect{0, 0, 1, 1}, c);
        return;
    }
    switch (type_) {
        // Only simple and filled images honour the aspect setting; sliced and tiled ones cover the
        // whole rectangle.
        case Type::Simple: AddQuad(v, idx, DrawRect(r, s), SpriteUv(*s), c); break;
        case Type::Sliced: BuildSliced(v, idx, r, *s, c); break;
        case Type::Tiled: BuildTiled(v, idx, r, *s, c); break;
        case Type::Filled: BuildFilled(v, idx, DrawRect(r, s), SpriteUv(*s), c); break;
    }
}

bool Image::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->rect();
    if (!r.Contains(local)) return false;
    const Sprite* s = overrideSprite().get();
    // Being inside the rectangle is enough unless a positive threshold is set and the texture's
    // pixels can be read.
    if (alphaHit_ <= 0 || !s || !s->texture() || !s->texture()->isReadable()) return true;
    // The texel under the point, as a simple image maps it.
    const Rect d = DrawRect(r, s);
    // With the aspect kept, the empty strips beside the sprite do not count as hits.
    if (d.width <= 0 || d.height <= 0 || !d.Contains(local)) return false;
    const float fx = (local.x - d.x) / d.width, fy = (local.y - d.y) / d.height;
    // The fraction is offset by the sprite's place in its texture: halfway across a sprite at x 64
    // and 32 wide is pixel 80.
    const int px = static_cast<int>(s->rect().x + fx * s->rect().width);
    const int py = static_cast<int>(s->rect().y + fy * s->rect().height);
    return s->texture()->GetPixel(px, py).a >= alphaHit_;
}

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f.Field("sprite", sprite_);
    f.Field("imageType", type_);  // "type" names the component in scene data
    f.Field("preserveAspect", preserveAspect_);
    f.Field("fillCenter", fillCenter_);
    f.Field("fillMethod", fillMethod_);
    f.Field("fillAmount", fillAmount_);
    f.Field("fillClockwise", fillClockwise_);
    f.Field("fillOrigin", fillOrigin_);
    f.Field("alphaHitTestMinimumThreshold", alphaHit_);
    f.Field("pixelsPerUnitMultiplier", ppuMultiplier_);
    // Reading writes the field directly, so the range kept by SetFillAmount is restored here.
    if (f.reading()) fillAmount_ = Mathf::Clamp01(fillAmount_);
}

QLLBY_REGISTER_COMPONENT(Image);
// The constant exists for its initialiser, which registers SetFillAmount under its name during
// static initialisation.
[[maybe_unused]] static const bool kImageMethods =
    ComponentRegistry::RegisterMethod<Image>("SetFillAmount", &Image::SetFillAmount);

}  // namespace platform
