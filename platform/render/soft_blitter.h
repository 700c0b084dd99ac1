#pragma once
#include <cstdint>
#include <span>

#include "platform/render/render_context.h"

namespace platform {

// Unscaled copies of ARGB8888 pixels onto an ARGB8888 frame, tinted and blended with the very
// arithmetic of SDL's software blitters, in tight loops without SDL's per-copy set-up. SDL picks a
// different blitter for a plain alpha blend (a fast approximate one) than for a modulated or
// additive or multiplying one (exact division by 255); both are reproduced.
//
// Which blitter SDL picks, and its rounding, belong to the SDL build and the processor, so each
// kind of copy is tried once per process against SDL's own blit of the same pixels: Matches says
// whether this one gives the same bytes, and a renderer leaves the kinds that do not to SDL.
class SoftBlitter {
public:
    struct Tint {
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    // w x h pixels from src to dst; pitches count pixels. The caller clips.
    static void Blit(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, Tint tint,
                     BlendMode blend);
    // One row with the exact arithmetic whatever the tint, as SDL's triangle blitter blends (it
    // never takes the approximate plain alpha blend).
    static void BlendExact(const uint32_t* src, uint32_t* dst, int n, Tint tint, BlendMode blend);
    // Rows of any lengths and places, each as BlendExact blends it, in order.
    struct Run {
        const uint32_t* from;
        uint32_t* to;
        int n;
    };
    static void BlendRuns(std::span<const Run> runs, Tint tint, BlendMode blend);
    // Whether Blit gives SDL's bytes for copies with this kind of tint and blend.
    static bool Matches(Tint tint, BlendMode blend);
};

}  // namespace platform
