#pragma once
#include <SDL2/SDL.h>

#include "platform/render/render_context.h"

namespace platform {

// The one mapping of a draw's blend onto SDL's, shared by the renderer and both software paths so
// they cannot disagree on a pixel.
inline SDL_BlendMode SdlBlendMode(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace platform
