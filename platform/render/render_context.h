#pragma once
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/renderable.h"

namespace platform {

class Camera;
class Material;
class Renderer;
class Sprite;
class Texture;

enum class BlendMode { Alpha, Additive, Multiply };

// A vertex in world units (or screen pixels for the screen calls); uv (0, 0) is the texture's
// bottom-left corner; the colour multiplies the texel and is clamped only here.
struct RenderVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// What a Renderable draws with: the camera of this pass, and triangle submission that applies the
// item's mask interaction. Valid only inside Renderable::Render.
class RenderContext {
public:
    // Null in the overlay pass.
    const Camera* camera() const { return camera_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // World → screen pixels (bottom-left origin) through this pass's camera.
    Vector2 WorldToScreen(const Vector3& world) const;

    // The mask interaction for what follows; starts as the item's own.
    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // Triangles in world units through the camera (in the overlay pass positions are pixels).
    // A null texture draws plain colours.
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       BlendMode blend = BlendMode::Alpha);
    // Triangles in screen pixels, bottom-left origin (UI).
    void DrawScreenTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                             std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // A sprite's rectangle (flip mirrors around the pivot) placed by localToWorld, tinted by
    // colour and the material's "_Color", rippled by its "_WaveWorldPosition".
    void DrawSprite(const Sprite& sprite, const Matrix4x4& localToWorld, const Color& color, bool flipX = false,
                    bool flipY = false, const Material* material = nullptr);

    // Clips later drawing to a screen rectangle (pixels, bottom-left origin), intersected with the
    // current clip. UI rect masks use it.
    void PushClipRect(const Rect& screenRect);
    void PopClipRect();

private:
    friend class Renderer;
    RenderContext(Renderer& r, const Camera* camera, int width, int height)
        : renderer_(&r), camera_(camera), width_(width), height_(height) {}
    Renderer* renderer_;
    const Camera* camera_;
    int width_, height_;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    int maskScope_ = 0;
    std::vector<Rect> clips_;
    KeptDraw* kept_ = nullptr;  // the item's, for its first quad
};

}  // namespace platform
