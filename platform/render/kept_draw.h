#pragma once
#include <array>
#include <cstdint>

#include "platform/render/render_context.h"
#include "platform/render/soft_blitter.h"
#include "platform/render/soft_quad.h"

struct SDL_Surface;

namespace platform {

// What an item's first quad of the frame came to when the renderer blended it straight into the
// frame: the quad as it was asked for (vertices, texture and version, blend, the pass that placed
// it) and the blend it became (the texels it read, the frame pixels it wrote, or the kept runs of a
// turned quad). A still item asks for the same quad again next frame; the renderer then only
// blends, without placing corners, finding the path or looking up copies. Anything that could
// move what the pointers point at changes the renderer's epoch, which drops every kept draw.
struct KeptDraw {
    // The quad asked for. epoch 0: nothing kept.
    uint64_t epoch = 0;
    uint64_t pass = 0;
    uint64_t texture = 0;  // instance id, 0 untextured
    uint64_t version = 0;
    BlendMode blend = BlendMode::Alpha;
    std::array<RenderVertex, 4> vertices{};
    std::array<int, 6> indices{};

    // The blend it became.
    SDL_Surface* frame = nullptr;
    void* framePixels = nullptr;
    uint64_t* asked = nullptr;  // the prepared copy's or kept runs' last use, noted on each replay
    SoftBlitter::Tint tint;
    bool turned = false;
    bool prepared = false;
    // A copy: w x h texels from `from` blended to `to`.
    const uint32_t* from = nullptr;
    uint32_t* to = nullptr;
    int fromPitch = 0, toPitch = 0, w = 0, h = 0;
    // A turned quad: kept runs, placed at (runsX, runsY).
    const SoftQuad::TurnedRuns* runs = nullptr;
    int runsX = 0, runsY = 0;
};

}  // namespace platform
