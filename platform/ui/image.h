#pragma once
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/i_layout_element.h"

namespace platform {

// A sprite in a UI rectangle. Simple stretches the sprite over the rectangle (or fits it when
// preserveAspect); sliced keeps the sprite's 9-slice borders at their size and stretches the
// middle; tiled repeats the sprite at its own size; filled shows the part given by fillAmount,
// cut horizontally, vertically or radially (90°, 180°, 360°) from fillOrigin. Without a sprite
// the rectangle is filled with the colour. Sprite pixels map to canvas units through the
// sprite's pixels per unit against the canvas's reference pixels per unit (100): SetNativeSize
// gives size = sprite pixel size × 100 / sprite pixels per unit.
class Image : public Graphic, public ILayoutElement {
    QLLBY_COMPONENT(Image)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // Shown instead of sprite while set (sprite-swap transitions use it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { fillCenter_ = v; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Stored clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom left, 1 top left,
    // 2 top right, 3 bottom right. Radial180 and 360: 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { fillOrigin_ = v; }
    // Pointer hits need at least this alpha in the sprite (0: the whole rectangle hits).
    float alphaHitTestMinimumThreshold() const { return alphaHit_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHit_ = v; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v) { ppuMultiplier_ = v; }

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    void SetNativeSize() override;
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Describe(Fields& f) override;

protected:
    void BuildMesh(std::vector<RenderVertex>& vertices, std::vector<int>& indices, const Color& c) const override;
    const Texture* mainTexture() const override;

private:
    Rect SpriteUv(const Sprite& s) const;
    Rect DrawRect(const Rect& r, const Sprite* s) const;
    void BuildSliced(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Sprite& s, const Color& c) const;
    void BuildTiled(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Sprite& s, const Color& c) const;
    void BuildFilled(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Rect& uv, const Color& c) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float alphaHit_ = 0;
    float ppuMultiplier_ = 1;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3});
QLLBY_ENUM_NAMES(platform::Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
                 {"Radial360", 4});
