#pragma once
// Paper that slides into or out of a machine is drawn only inside the machine's masks.
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"

namespace rides {

inline void MaskParts(ZovObject* object, bool insideOnly) {
    if (!object) return;
    const auto interaction = insideOnly ? platform::SpriteMaskInteraction::VisibleInsideMask
                                        : platform::SpriteMaskInteraction::None;
    for (platform::SpriteRenderer* sprite : object->Parts().Sprites()) sprite->SetMaskInteraction(interaction);
}

}  // namespace rides
