/*
 * Reads and changes sprite renderers through their colour, bounds and scene node, keeping no state
 * between calls. Most measurements start from Size, which takes the renderer's bounds; the
 * unscaled ones then divide out the node's lossy scale. WorldSize goes another way and derives its
 * result from the sprite's pixels, ignoring the node. The renderer pointer must not be null, while
 * a missing camera or sprite is handled.
 */
#include "framework/ext/render/sprite_renderer_extensions.h"

#include <cmath>

#include "framework/ext/value/color_ext.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/render/sprite.h"

using platform::Bounds;
using platform::SpriteRenderer;
using platform::Vector2;
using platform::Vector3;

namespace {
// Only an exact zero is caught; a tiny divisor still divides and can give a huge result.
float SafeDiv(float a, float b) { return b == 0.0f ? a : a / b; }
}  // namespace

platform::Color SpriteRendererExtensions::Color(const SpriteRenderer* s) { return s->color(); }

SpriteRenderer* SpriteRendererExtensions::SetColor(SpriteRenderer* s, const platform::Color& c) {
    s->SetColor(c);
    return s;
}

// Works on a copy of the colour and writes it back only if the channels were accepted, so a
// refused array leaves the renderer as it was.
void SpriteRendererExtensions::SetColor(SpriteRenderer* s, std::span<const float> rgba) {
    platform::Color c = s->color();
    if (ColorExt::ReplaceChannels(c, rgba, "SpriteRendererExtensions")) s->SetColor(c);
}

SpriteRenderer* SpriteRendererExtensions::SetAlpha(SpriteRenderer* s, float a) {
    platform::Color c = s->color();
    c.a = a;
    s->SetColor(c);
    return s;
}

// Reads the local rotation, matching SetLocalRotation, whereas SetPos below works in world space.
float SpriteRendererExtensions::Rotation(const SpriteRenderer* s) { return TransformExt::LocalRotation(s->node()); }

SpriteRenderer* SpriteRendererExtensions::SetLocalRotation(SpriteRenderer* s, float r) {
    TransformExt::SetLocalRotation(s->node(), r);
    return s;
}

SpriteRenderer* SpriteRendererExtensions::SetPos(SpriteRenderer* s, Vector2 worldPos) {
    TransformExt::SetPos(s->node(), worldPos);
    return s;
}

Vector3 SpriteRendererExtensions::Size(const SpriteRenderer* s) { return s->bounds().size(); }
float SpriteRendererExtensions::Width(const SpriteRenderer* s) { return Size(s).x; }
float SpriteRendererExtensions::Height(const SpriteRenderer* s) { return Size(s).y; }
Vector2 SpriteRendererExtensions::HalfSize(const SpriteRenderer* s) { return {Width(s) * 0.5f, Height(s) * 0.5f}; }

// A width of 6 under an x scale of 2 gives 3. Depth is passed through with its scale still
// applied.
Vector3 SpriteRendererExtensions::UnscaledSize(const SpriteRenderer* s) {
    Vector3 size = Size(s);
    Vector3 scale = s->node()->lossyScale();
    // A zero scale axis reads as unscaled rather than dividing by zero.
    return {SafeDiv(size.x, scale.x), SafeDiv(size.y, scale.y), size.z};
}

Vector2 SpriteRendererExtensions::UnscaledHalfSize(const SpriteRenderer* s) {
    Vector3 u = UnscaledSize(s);
    return {u.x * 0.5f, u.y * 0.5f};
}

// These four are signed offsets from the centre, not positions: a width of 6 gives 3 on the right
// and -3 on the left.
float SpriteRendererExtensions::RightBorder(const SpriteRenderer* s) { return Width(s) * 0.5f; }
float SpriteRendererExtensions::LeftBorder(const SpriteRenderer* s) { return -Width(s) * 0.5f; }
float SpriteRendererExtensions::TopBorder(const SpriteRenderer* s) { return Height(s) * 0.5f; }
float SpriteRendererExtensions::BottomBorder(const SpriteRenderer* s) { return -Height(s) * 0.5f; }
// The world borders start from the bounds centre rather than the node's position, so they follow
// the drawn area. A centre at x 10 and a width of 6 put this border at 13.
float SpriteRendererExtensions::WorldRightBorder(const SpriteRenderer* s) {
    return s->bounds().center.x + Width(s) * 0.5f;
}
float SpriteRendererExtensions::WorldLeftBorder(const SpriteRenderer* s) {
    return s->bounds().center.x - Width(s) * 0.5f;
}
float SpriteRendererExtensions::WorldTopBorder(const SpriteRenderer* s) {
    return s->bounds().center.y + Height(s) * 0.5f;
}
float SpriteRendererExtensions::WorldBottomBorder(const SpriteRenderer* s) {
    return s->bounds().center.y - Height(s) * 0.5f;
}
// Keeps the scaled bounds centre and shrinks only the extent: centre 10, width 6 and scale 2 give
// 11.5.
float SpriteRendererExtensions::UnscaledWorldRightBorder(const SpriteRenderer* s) {
    return s->bounds().center.x + UnscaledHalfSize(s).x;
}
float SpriteRendererExtensions::UnscaledWorldLeftBorder(const SpriteRenderer* s) {
    return s->bounds().center.x - UnscaledHalfSize(s).x;
}
float SpriteRendererExtensions::UnscaledWorldTopBorder(const SpriteRenderer* s) {
    return s->bounds().center.y + UnscaledHalfSize(s).y;
}
float SpriteRendererExtensions::UnscaledWorldBottomBorder(const SpriteRenderer* s) {
    return s->bounds().center.y - UnscaledHalfSize(s).y;
}

// The 2D point borrows the node's z, so the test runs at the sprite's own depth.
bool SpriteRendererExtensions::Contains(const SpriteRenderer* s, Vector2 point) {
    return s->bounds().Contains(Vector3{point.x, point.y, s->node()->position().z});
}

bool SpriteRendererExtensions::Intersects(const SpriteRenderer* lhs, const SpriteRenderer* rhs) {
    return lhs->bounds().Intersects(rhs->bounds());
}

bool SpriteRendererExtensions::IsVisibleFrom(const SpriteRenderer* s, const platform::Camera* camera) {
    return camera && camera->IsVisible(s->bounds());
}

Vector2 SpriteRendererExtensions::WorldSize(const SpriteRenderer* s, bool roundDown) {
    const auto& sprite = s->sprite();
    if (!sprite) return {0, 0};
    // Rounding the divisor up makes the result smaller, hence ceil for roundDown. For 256 pixels
    // at 100.5 per unit, 101 gives about 2.53 and 100 gives 2.56.
    float ppu = roundDown ? std::ceil(sprite->pixelsPerUnit()) : std::floor(sprite->pixelsPerUnit());
    // Floor turns a density below 1 into 0, which would otherwise be divided by.
    if (ppu <= 0) return {0, 0};
    return {sprite->rect().width / ppu, sprite->rect().height / ppu};
}

// Null entries are skipped, and an empty list yields the zero box. A single renderer spanning x 2
// to 3 gives 0 to 3.
Bounds SpriteRendererExtensions::MaxBounds(const std::vector<SpriteRenderer*>& renderers) {
    Bounds b(Vector3{0, 0, 0}, Vector3{0, 0, 0});
    for (auto* r : renderers)
        if (r) b.Encapsulate(r->bounds());
    return b;
}
