#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/soft_blitter.h"

namespace platform {

// An axis-aligned quad of one colour, drawn with the very pixels SDL's software triangle path
// gives its two triangles (bottom-left, bottom-right, top-right and bottom-left, top-right,
// top-left), without walking barycentric weights per pixel: that path truncates the corners to
// whole pixels and the texture coordinates to whole texels (less one at the far edge), samples the
// nearest texel of an affine map that is separable for such a quad, and blends with SDL's exact
// general arithmetic. So each column has one texel column and each row one texel row.
//
// Quads whose corners are mirrored (SDL may then take them as a copy) or whose fixed-point sums
// would overflow SDL's integers (SDL then draws nothing, or part) are refused, as are frames this
// SDL build draws otherwise: Matches tries each blend once per process against SDL itself.
class SoftQuad {
public:
    // SDL's coordinates: x right, y down, uv in texture units with v down, as given to SDL.
    struct Quad {
        float left, right, top, bottom;
        float uLeft, uRight, vTop, vBottom;
    };
    struct Clip {
        int x, y, w, h;
    };

    // The pixels [x0, x1) x [y0, y1) of q within `clip` and the texel column of each of those
    // columns and texel row of each row. False where SDL's result is not this one's; an empty
    // footprint where SDL draws nothing.
    struct Footprint {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        std::vector<int> columns, rows;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    static bool Map(const Quad& q, int tw, int th, Clip clip, Footprint& out);

    // What the masked path's scratch targets leave in the frame for one row of a sprite drawn
    // through its triangles: where `pass` is set, a blend whose cut (255 − alpha) multiplies the
    // frame and whose premultiplied colour is added to it (only the colour, `additive`); elsewhere
    // nothing.
    static void BlendMaskedRow(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n, SoftBlitter::Tint tint,
                               bool additive);

    // Draws q from `texels` (tw x th ARGB8888, pitch in pixels) into `frame` within `clip`
    // (already inside the frame). False, drawing nothing, where SDL's result is not this one's.
    static bool Draw(const uint32_t* texels, int texPitch, int tw, int th, uint32_t* frame, int framePitch,
                     Clip clip, const Quad& q, SoftBlitter::Tint tint, BlendMode blend);
    // Whether Draw gives SDL's bytes with this blend on this build.
    static bool Matches(BlendMode blend);

    // A quad of one colour at any angle, as SDL's triangle rasteriser draws it: SDL's corners
    // (pixels, y down; texture coordinates 0..1, v down) in the order above, its triangles 0-2-3
    // then 0-3-1, each covering the pixel centres its edge functions take in (top-left rule), each
    // pixel taking the texel its barycentric weights give, blended with the exact arithmetic. A
    // row's covered span and texels are found a row at a time instead of pixel by pixel. False,
    // drawing nothing, for quads SDL might take as a rectangle (two corners sharing a coordinate)
    // or whose sums could overflow SDL's integers.
    struct Corner {
        float x, y, u, v;
    };
    static bool DrawTriangles(const uint32_t* texels, int texPitch, int tw, int th, uint32_t* frame, int framePitch,
                              Clip clip, const Corner (&corners)[4], SoftBlitter::Tint tint, BlendMode blend);
    // Whether DrawTriangles gives SDL's bytes with this blend on this build.
    static bool MatchesTriangles(BlendMode blend);

    // Where DrawTriangles puts a quad: SDL's whole-pixel corners and texels, the corners taken from
    // the quad's first pixel (its origin), and whether the clip cuts into it. SDL's rasterising
    // only looks at corners relative to each other, so quads of one shape whose origins differ
    // cover the same runs, moved by the difference, with the same texels, unless the clip cuts them.
    struct Placing {
        int x = 0, y = 0;                 // the origin
        std::array<int32_t, 16> shape{};  // per corner: x and y from the origin (SDL's half pixels), texel x and y
        bool cut = false;
    };
    // False where DrawTriangles would not draw.
    static bool Place(int tw, int th, Clip clip, const Corner (&corners)[4], Placing& out);
    // DrawTriangles of a placed quad.
    static void DrawPlaced(const uint32_t* texels, int texPitch, uint32_t* frame, int framePitch, Clip clip,
                           const Placing& placing, SoftBlitter::Tint tint, BlendMode blend);

    // What DrawPlaced blends, kept to blend again: its runs of frame pixels in drawing order, from
    // the placing's origin, and their texels one after another.
    struct TurnedRuns {
        struct Run {
            int y, x, n;  // row and first column from the origin, pixels
        };
        std::vector<Run> runs;
        std::vector<uint32_t> texels;
    };
    static void KeepPlaced(const uint32_t* texels, int texPitch, Clip clip, const Placing& placing, TurnedRuns& out);
    // Blends kept runs as DrawPlaced would have, with any tint and blend, for a quad of their shape
    // placed at (dx, dy).
    static void BlendKept(const TurnedRuns& kept, uint32_t* frame, int framePitch, SoftBlitter::Tint tint,
                          BlendMode blend, int dx, int dy);
};

}  // namespace platform
