/*
 * Gives a Renderable its drawing calls and passes them on to the Renderer, which does the
 * projecting, masking and blending. The context itself holds the clip stack, whose top is already
 * the intersection of the rectangles below it, so the renderer needs to look only at the last one.
 */
#include "platform/render/render_context.h"

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_geometry.h"

namespace platform {

Vector2 RenderContext::WorldToScreen(const Vector3& world) const {
    if (!camera_) return world.xy();
    return renderer_->ToScreen(camera_, world).xy();
}

void RenderContext::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices, BlendMode blend) {
    renderer_->Submit(*this, texture, vertices, indices, blend, true);
}

void RenderContext::DrawScreenTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                        std::span<const int> indices, BlendMode blend) {
    renderer_->Submit(*this, texture, vertices, indices, blend, false);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Matrix4x4& localToWorld, const Color& color, bool flipX,
                               bool flipY, const Material* material) {
    thread_local std::vector<RenderVertex> vertices;
    thread_local std::vector<int> indices;
    // Append adds to what the lists hold, so they are emptied first; their capacity stays for the
    // next sprite.
    vertices.clear();
    indices.clear();
    SpriteGeometry::Append(sprite, SpriteDrawMode::Simple, Vector2{}, flipX, flipY, localToWorld, color,
                           material ? material : Material::defaultSprite().get(), Time::time(), vertices, indices);
    DrawTriangles(sprite.texture().get(), vertices, indices);
}

void RenderContext::PushClipRect(const Rect& screenRect) {
    Rect r = screenRect;
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        const float x0 = std::max(r.xMin(), c.xMin()), y0 = std::max(r.yMin(), c.yMin());
        const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
        // Rectangles that do not meet become empty, not negative: 0..10 under 20..30 gives x0 20,
        // x1 10, stored as 20..20.
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clips_.push_back(r);
    renderer_->ApplyClip(*this);
}

void RenderContext::PopClipRect() {
    // A pop without a push is ignored.
    if (clips_.empty()) return;
    clips_.pop_back();
    renderer_->ApplyClip(*this);
}

}  // namespace platform
