#pragma once
#include <memory>

#include "platform/core/bounds.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace platform {

// Never drawn itself: the texels of its sprite whose alpha is above alphaCutoff form a shape that
// renderers with a mask interaction are clipped to, exactly (not a rectangle).
//
// Which renderers it clips: those whose sorting groups include the mask's nearest SortingGroup
// (the renderers of that group and of groups nested in it); a mask outside every group clips
// every renderer. A renderer "visible inside" with no mask that applies draws nothing; "visible
// outside" with none draws whole.
class SpriteMask : public Component {
    QLLBY_COMPONENT(SpriteMask)

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float c) { alphaCutoff_ = c; }
    // World bounds of the sprite's rectangle, right after any transform write.
    Bounds bounds() const;

    void Describe(Fields& f) override;

private:
    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.2f;
};

}  // namespace platform
