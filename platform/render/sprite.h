#pragma once
#include <memory>
#include <string>

#include "platform/core/bounds.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/data/asset_loader.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"

namespace platform {

// A rectangle of a texture placed in the world: the pivot (a fraction of the rectangle) sits at the
// node's origin and the rectangle measures rect / pixelsPerUnit world units.
//
// By resource path a sprite is an image file (PNG or JPEG) with an optional "<name>.meta.json"
// beside it: {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
// "border": [left, bottom, right, top], "filterMode": "Point" | "Bilinear"}. A path with nothing
// behind it loads as null. A sprite that is declared but has no image (metadata only, or named in
// scene or template data) becomes a placeholder: a box in a colour derived from its name with the
// name written on it, so every scene shows something before its art exists.
class Sprite : public Asset {
public:
    std::string_view TypeName() const override { return "Sprite"; }

    // rect in texture pixels (bottom-left origin); pivot as a fraction of rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // The placeholder for a declared sprite whose image is missing; one shared instance per path.
    static std::shared_ptr<Sprite> Placeholder(const std::string& path);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // In pixels from the rectangle's bottom-left corner.
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    Vector2 normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Left, bottom, right, top in pixels: the 9-slice borders.
    const Vector4& border() const { return border_; }
    // Local bounds: the rectangle in world units around the pivot, z size 0.
    Bounds bounds() const;
    bool isPlaceholder() const { return placeholder_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100.0f;
    Vector4 border_;
    bool placeholder_ = false;
};

// Sprite fields read from scene or template data get a placeholder when the image is missing;
// every other load (saves, plain Resources::Load) gives null for a missing image.
template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& path, Fields& fields);
    static std::string PathOf(const Sprite& s) { return s.resourcePath(); }
};

}  // namespace platform
