#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/renderable.h"

namespace platform {

class Material;
class ParticleSystem;
class Sprite;

// Draws the ParticleSystem of its node: every particle as a sprite (the texture sheet's frame,
// else this renderer's sprite, else a soft round dot), sized so the sprite's larger side is the
// particle's size, tinted by its colour, turned by its rotation, all in this renderer's sorting
// layer and order. A ParticleSystem made live without one gets one.
class ParticleSystemRenderer : public Component, public Renderable {
    QLLBY_COMPONENT(ParticleSystemRenderer)

public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // The dot particles show when nothing else is set: one world unit across.
    static std::shared_ptr<Sprite> DefaultSprite();

    Node* renderNode() const override { return node(); }
    bool renderVisible() const override;
    std::string_view renderSortingLayer() const override { return sortingLayer_; }
    int renderSortingOrder() const override { return order_; }
    SpriteMaskInteraction renderMaskInteraction() const override { return mask_; }
    void Render(RenderContext& ctx) override;

    void Describe(Fields& f) override;

private:
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Material> material_;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
};

}  // namespace platform
