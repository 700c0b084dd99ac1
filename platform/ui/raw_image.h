#pragma once
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace platform {

// A texture (or the part of it given by uvRect, in texture fractions) stretched over the
// rectangle. The texture is shared, not copied: pixels written and applied show on the next frame,
// and a readable texture can be sampled by game code (colour pickers read it).
class RawImage : public Graphic {
    QLLBY_COMPONENT(RawImage)

public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    const Rect& uvRect() const { return uv_; }
    void SetUvRect(const Rect& r) { uv_ = r; }

    // Size = the texture pixels covered by uvRect.
    void SetNativeSize() override;

    void Describe(Fields& f) override;

protected:
    void BuildMesh(std::vector<RenderVertex>& vertices, std::vector<int>& indices, const Color& c) const override;
    const Texture* mainTexture() const override { return texture_.get(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace platform
