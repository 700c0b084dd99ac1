#pragma once
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/render/render_context.h"

namespace platform {

class Fields;

class Camera;
class Canvas;
class RectTransform;
class Texture;

// Something a canvas draws inside a RectTransform: images, raw images, texts. Colours are stored
// as given (alpha 1.5 stays 1.5) and clamped only when drawn. `tint` is the colour a Selectable's
// transition multiplies in, kept apart so the authored colour is never overwritten.
// A raycast target takes pointer events wherever its rectangle is (see UiRaycaster).
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the node.
    Canvas* canvas() const;

    // Whether the screen point falls on this graphic as seen through `eventCamera`.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // Sizes the rectangle to the natural size of what is shown (images: the sprite's pixels).
    virtual void SetNativeSize() {}

    // Draws with the canvas groups' alpha multiplied in.
    virtual void Draw(RenderContext& ctx, float alpha);

    void Describe(Fields& f) override;

protected:
    // Triangles in the node's local space, coloured `c`.
    virtual void BuildMesh(std::vector<RenderVertex>& vertices, std::vector<int>& indices, const Color& c) const;
    virtual const Texture* mainTexture() const { return nullptr; }
    static void AddQuad(std::vector<RenderVertex>& vertices, std::vector<int>& indices, const Rect& local,
                        const Rect& uv, const Color& c);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace platform
