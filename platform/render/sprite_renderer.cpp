/*
 * Turns a sprite with its draw mode, size, flips and tint into triangles for the render context
 * and into world and local boxes. Render and bounds each keep their last result beside a Made
 * record of its inputs and work again only when a fresh record differs, so setters need not reset
 * anything. Shape fills in the inputs both share; Render adds the texture's size and the tint. A
 * rippling material bypasses the kept triangles, since its vertices also depend on time.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/project_settings.h"

namespace platform {

void SpriteRenderer::SetDrawMode(SpriteDrawMode m) {
    // Leaving simple mode starts from the sprite's own size, as an editor would.
    if (drawMode_ == SpriteDrawMode::Simple && m != SpriteDrawMode::Simple && sprite_) size_ = size();
    // Set after size() is read: with the new mode in place, size() would return the old size_
    // instead of the sprite's own.
    drawMode_ = m;
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ != SpriteDrawMode::Simple || !sprite_) return size_;
    // A 64 x 32 pixel rect at 32 pixels per unit is 2 x 1 units.
    return Vector2{sprite_->rect().width / sprite_->pixelsPerUnit(), sprite_->rect().height / sprite_->pixelsPerUnit()};
}

std::shared_ptr<Material> SpriteRenderer::material() const {
    if (material_ && !material_->destroyed()) return material_;
    return Material::defaultSprite();
}

SpriteRenderer::Made SpriteRenderer::Shape() const {
    Made made;
    // Stands for the whole transform. As it is never 0, a default Made matches no real shape and
    // the first call builds.
    made.transform = node()->transformVersion();
    made.sprite = sprite_ ? sprite_->GetInstanceID() : 0;
    made.mode = drawMode_;
    made.size = size_;
    made.flipX = flipX_;
    made.flipY = flipY_;
    return made;
}

Bounds SpriteRenderer::bounds() const {
    if (!node()) return Bounds();
    const Made made = Shape();
    // Texture size and tint stay at their defaults in both records, so recolouring a sprite does
    // not recompute its box.
    if (!(made == bounded_)) {
        bounds_ = SpriteGeometry::WorldBounds(sprite_.get(), drawMode_, size_, flipX_, flipY_, *node());
        bounded_ = made;
    }
    return bounds_;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return Bounds();
    Rect r = SpriteGeometry::LocalRect(*sprite_, drawMode_, size_);
    // Mirroring negates and swaps the edges, which keeps min below max: x from -1 to 3 becomes -3
    // to 1.
    if (flipX_) r = Rect::MinMaxRect(-r.xMax(), r.yMin(), -r.xMin(), r.yMax());
    if (flipY_) r = Rect::MinMaxRect(r.xMin(), -r.yMax(), r.xMax(), -r.yMin());
    return Bounds(Vector3{r.center().x, r.center().y, 0}, Vector3{r.width, r.height, 0});
}

std::optional<Bounds> SpriteRenderer::renderBounds() const { return bounds(); }

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite_ || !node()) return;
    // Read in place: a shared copy per sprite per frame is two atomic counts for nothing.
    const Material* mat = material_ && !material_->destroyed() ? material_.get() : Material::defaultSprite().get();
    const Texture* texture = sprite_->texture().get();
    if (!mat->HasVector("_WaveWorldPosition")) {
        // Without a ripple the geometry depends on nothing but its shape, the texture's size and the tint.
        Made made = Shape();
        made.textureWidth = texture ? texture->width() : 0;
        made.textureHeight = texture ? texture->height() : 0;
        made.tint = color_ * mat->color();
        // Empty triangles do not count as kept and are built again on the next draw.
        if (!(made == drawn_) || vertices_.empty()) {
            vertices_.clear();
            indices_.clear();
            SpriteGeometry::Append(*sprite_, drawMode_, size_, flipX_, flipY_, node()->localToWorldMatrix(), color_,
                                   mat, Time::time(), vertices_, indices_);
            drawn_ = made;
        }
        ctx.DrawTriangles(texture, vertices_, indices_);
        return;
    }
    // Shared by the renderers on a thread and refilled for each draw, so their capacity is reused.
    thread_local std::vector<RenderVertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    SpriteGeometry::Append(*sprite_, drawMode_, size_, flipX_, flipY_, node()->localToWorldMatrix(), color_, mat,
                           Time::time(), vertices, indices);
    ctx.DrawTriangles(texture, vertices, indices);
}

void SpriteRenderer::Describe(Fields& f) {
    f.Field("sprite", sprite_);
    f.Field("color", color_);
    f.Field("flipX", flipX_);
    f.Field("flipY", flipY_);
    f.Field("drawMode", drawMode_);
    f.Field("size", size_);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("order", order_);
    f.Field("maskInteraction", mask_);
    f.Field("material", material_);
    // Only reading warns; the unknown name stays in sortingLayer_.
    if (f.mode() == Fields::Mode::Read && !ProjectSettings::HasSortingLayer(sortingLayer_))
        Log::Warning(f.context().file, ": ", f.context().nodePath, " SpriteRenderer: unknown sorting layer \"",
                     sortingLayer_, "\", drawn in Default");
}

QLLBY_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace platform
