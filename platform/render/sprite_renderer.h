#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_geometry.h"

namespace platform {

// Draws a sprite at its node. Colour is stored as given (alpha 1.5 stays 1.5) and clamped only
// when drawn. World bounds follow the current transform, so they are right straight after a
// transform write. A destroyed or missing material draws as the default.
class SpriteRenderer : public Component, public Renderable {
    QLLBY_COMPONENT(SpriteRenderer)

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m);
    // The drawn size in sliced and tiled modes; the sprite's own size in simple mode.
    Vector2 size() const;
    void SetSize(Vector2 s) { size_ = s; }

    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // The material drawn with (the shared default when none was given).
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    std::shared_ptr<Material> sharedMaterial() const { return material(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { SetMaterial(std::move(m)); }

    Bounds bounds() const;
    // In the node's own space (no transform), around the pivot.
    Bounds localBounds() const;

    void Describe(Fields& f) override;

    // Renderable
    Node* renderNode() const override { return node(); }
    bool renderVisible() const override { return sprite_ && isActiveAndEnabled(); }
    std::string_view renderSortingLayer() const override { return sortingLayer_; }
    int renderSortingOrder() const override { return order_; }
    std::optional<Bounds> renderBounds() const override;
    SpriteMaskInteraction renderMaskInteraction() const override { return mask_; }
    void Render(RenderContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1, 1};
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    std::shared_ptr<Material> material_;

    // The geometry and bounds last made, and what they were made of: most sprites are drawn
    // every frame exactly as in the one before.
    struct Made {
        uint64_t transform = 0;  // the node's transform version (never 0)
        uint64_t sprite = 0;
        int textureWidth = 0, textureHeight = 0;
        SpriteDrawMode mode = SpriteDrawMode::Simple;
        Vector2 size;
        bool flipX = false, flipY = false;
        Color tint;
        bool operator==(const Made&) const = default;
    };
    // What the bounds are made of (the geometry also takes the texture's size and the tint).
    Made Shape() const;
    Made drawn_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    mutable Made bounded_;
    mutable Bounds bounds_;
};

}  // namespace platform
