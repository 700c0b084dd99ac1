/*
 * Gives a mask's world box from its sprite's plain, unflipped rectangle, or a default box without
 * a node, and describes its two fields by name.
 */
#include "platform/render/sprite_mask.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_geometry.h"

namespace platform {

Bounds SpriteMask::bounds() const {
    if (!node()) return Bounds();
    return SpriteGeometry::WorldBounds(sprite_.get(), SpriteDrawMode::Simple, Vector2{}, false, false, *node());
}

void SpriteMask::Describe(Fields& f) {
    f.Field("sprite", sprite_);
    f.Field("alphaCutoff", alphaCutoff_);
}

QLLBY_REGISTER_COMPONENT(SpriteMask);

}  // namespace platform
