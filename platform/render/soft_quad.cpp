#include "platform/render/soft_quad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/sdl_blend_mode.h"

namespace platform {

namespace {

// Corners beyond this many pixels are left to SDL: its float to int conversions are not ours to
// guess there.
constexpr float kReach = 1 << 20;

// One axis of the quad: the pixels [from, to) it covers on it, and the texel of each.
struct Axis {
    int from = 0, to = 0;
    int64_t span = 0;  // 2 · (to − from): the fixed-point extent, half pixels
    int nearS = 0, farS = 0;
};

// SDL converts corner and texture coordinates by truncation; its clamp of the texture bounds then
// moves the larger of the two texel coordinates one texel in.
Axis MakeAxis(float lo, float hi, float sLo, float sHi, int size) {
    Axis a;
    a.from = static_cast<int>(lo);
    a.to = static_cast<int>(hi);
    a.span = 2 * static_cast<int64_t>(a.to - a.from);
    a.nearS = static_cast<int>(sLo * static_cast<float>(size));
    a.farS = static_cast<int>(sHi * static_cast<float>(size));
    if (a.farS > a.nearS)
        --a.farS;
    else if (a.nearS > a.farS)
        --a.nearS;
    return a;
}

// The texel of pixel p: the affine map through the pixel's centre, rounded down, as SDL's
// barycentric interpolation gives it (the same value over its area, so the same quotient).
inline int TexelAt(const Axis& a, int p) {
    const int64_t num = static_cast<int64_t>(a.nearS) * a.span + (2 * static_cast<int64_t>(p - a.from) + 1) * (a.farS - a.nearS);
    return static_cast<int>(num / a.span);
}

// Random quads (clipped, mirrored in texture, any tint) through SDL's triangles and through Draw.
bool Probe(BlendMode blend) {
    constexpr int w = 61, h = 47;
    uint32_t state = 0x2545F491u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto unit = [&] { return static_cast<float>(next() % 100000) / 100000.0f; };
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    bool same = r != nullptr;
    std::vector<uint32_t> ours(static_cast<size_t>(w * h));
    for (int round = 0; same && round < 120; ++round) {
        const int tw = round % 4 == 0 ? 1 : 1 + static_cast<int>(next() % 23);
        const int th = round % 4 == 0 ? 1 : 1 + static_cast<int>(next() % 19);
        std::vector<uint32_t> texels(static_cast<size_t>(tw * th));
        for (uint32_t& t : texels) {
            t = next();
            if (round % 4 == 0) t = 0xFFFFFFFFu;
            else if (t % 5 == 0) t |= 0xFF000000u;
            else if (t % 5 == 1) t &= 0x00FFFFFFu;
        }
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!tex) {
            same = false;
            break;
        }
        SDL_UpdateTexture(tex, nullptr, texels.data(), tw * 4);
        SDL_SetTextureBlendMode(tex, SdlBlendMode(blend));
        auto* px = static_cast<uint32_t*>(frame->pixels);
        const int pitch = frame->pitch / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * pitch + x] = next();
        for (int y = 0; y < h; ++y) std::copy(px + y * pitch, px + y * pitch + w, ours.begin() + y * w);

        SoftQuad::Quad q{};
        q.left = unit() * (w + 10) - 5;
        q.right = q.left + unit() * w;
        q.top = unit() * (h + 10) - 5;
        q.bottom = q.top + unit() * h;
        q.uLeft = unit();
        q.uRight = unit();
        q.vTop = unit();
        q.vBottom = unit();
        SoftBlitter::Tint tint{static_cast<uint8_t>(next()), static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                               static_cast<uint8_t>(next())};
        if (round % 3 == 0) tint = SoftBlitter::Tint{};
        if (round % 3 == 1) tint.a = 255;
        const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
        const SDL_Vertex v[4] = {{{q.left, q.bottom}, c, {q.uLeft, q.vBottom}},
                                 {{q.left, q.top}, c, {q.uLeft, q.vTop}},
                                 {{q.right, q.bottom}, c, {q.uRight, q.vBottom}},
                                 {{q.right, q.top}, c, {q.uRight, q.vTop}}};
        static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
        SDL_Rect clip{0, 0, w, h};
        if (round % 5 == 0) {
            clip = SDL_Rect{static_cast<int>(next() % 20), static_cast<int>(next() % 15), 25, 20};
            SDL_RenderSetClipRect(r, &clip);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
        SDL_RenderGeometry(r, tex, v, 4, kQuad, 6);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(tex);
        if (!SoftQuad::Draw(texels.data(), tw, tw, th, ours.data(), w, SoftQuad::Clip{clip.x, clip.y, clip.w, clip.h}, q,
                            tint, blend))
            continue;
        for (int y = 0; same && y < h; ++y)
            same = std::equal(px + y * pitch, px + y * pitch + w, ours.begin() + y * w);
    }
    if (r) SDL_DestroyRenderer(r);
    if (frame) SDL_FreeSurface(frame);
    return same;
}

}  // namespace

bool SoftQuad::Map(const Quad& q, int tw, int th, Clip clip, Footprint& out) {
    out.x0 = out.x1 = out.y0 = out.y1 = 0;
    for (float c : {q.left, q.right, q.top, q.bottom})
        if (!(std::fabs(c) < kReach)) return false;
    for (float c : {q.uLeft, q.uRight, q.vTop, q.vBottom})
        if (!(c >= 0.0f && c <= 1.0f)) return false;
    if (q.right < q.left || q.bottom < q.top || tw <= 0 || th <= 0) return false;
    const Axis ax = MakeAxis(q.left, q.right, q.uLeft, q.uRight, tw);
    const Axis ay = MakeAxis(q.top, q.bottom, q.vTop, q.vBottom, th);
    // A texel coordinate of 1 on both corners would read past the texture.
    if (std::max(ax.nearS, ax.farS) >= tw || std::max(ay.nearS, ay.farS) >= th) return false;
    if (ax.span == 0 || ay.span == 0) return true;  // flat triangles draw nothing
    // SDL keeps texel coordinate times area in an int; past that its result is not this one.
    const int64_t area = ax.span * ay.span;
    const int64_t texelMax = std::max({ax.nearS, ax.farS, ay.nearS, ay.farS}) + 2;
    if (area > INT_MAX / 4 || area * texelMax > INT_MAX / 2) return false;

    out.x0 = std::max(ax.from, clip.x);
    out.x1 = std::min(ax.to, clip.x + clip.w);
    out.y0 = std::max(ay.from, clip.y);
    out.y1 = std::min(ay.to, clip.y + clip.h);
    if (out.empty()) return true;
    out.columns.resize(static_cast<size_t>(out.x1 - out.x0));
    out.rows.resize(static_cast<size_t>(out.y1 - out.y0));
    for (int x = out.x0; x < out.x1; ++x) out.columns[static_cast<size_t>(x - out.x0)] = TexelAt(ax, x);
    for (int y = out.y0; y < out.y1; ++y) out.rows[static_cast<size_t>(y - out.y0)] = TexelAt(ay, y);
    return true;
}

bool SoftQuad::Draw(const uint32_t* texels, int texPitch, int tw, int th, uint32_t* frame, int framePitch, Clip clip,
                    const Quad& q, SoftBlitter::Tint tint, BlendMode blend) {
    thread_local Footprint f;
    if (!Map(q, tw, th, clip, f)) return false;
    if (f.empty()) return true;
    const int n = f.x1 - f.x0;
    thread_local std::vector<uint32_t> line;
    line.resize(static_cast<size_t>(n));
    int lineRow = -1;
    for (int y = f.y0; y < f.y1; ++y) {
        const int row = f.rows[static_cast<size_t>(y - f.y0)];
        if (row != lineRow) {
            const uint32_t* from = texels + static_cast<ptrdiff_t>(row) * texPitch;
            for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = from[f.columns[static_cast<size_t>(i)]];
            lineRow = row;
        }
        SoftBlitter::BlendExact(line.data(), frame + static_cast<ptrdiff_t>(y) * framePitch + f.x0, n, tint, blend);
    }
    return true;
}

// The passes, per channel, with SDL's exact arithmetic: the shadow (black, the tint's alpha)
// blended over 255 leaves the cut 255 − a; the tinted texel blended over opaque black leaves its
// premultiplied colour at full alpha; the frame is multiplied by the cut, then the colour is added.
void SoftQuad::BlendMaskedRow(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n, SoftBlitter::Tint tint,
                              bool additive) {
    const bool colour = (tint.r & tint.g & tint.b) != 255;
    for (int i = 0; i < n; ++i) {
        if (!pass[i]) continue;
        const uint32_t p = src[i];
        uint32_t a = p >> 24;
        if (tint.a != 255) a = a * tint.a / 255;
        uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (colour) {
            r = r * tint.r / 255;
            g = g * tint.g / 255;
            b = b * tint.b / 255;
        }
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        const uint32_t q = dst[i];
        uint32_t dr = (q >> 16) & 255, dg = (q >> 8) & 255, db = q & 255;
        if (!additive) {
            const uint32_t cut = 255 - a;
            dr = cut * dr / 255;
            dg = cut * dg / 255;
            db = cut * db / 255;
        }
        dr = std::min(255u, dr + r);
        dg = std::min(255u, dg + g);
        db = std::min(255u, db + b);
        dst[i] = (q & 0xFF000000u) | (dr << 16) | (dg << 8) | db;
    }
}

bool SoftQuad::Matches(BlendMode blend) {
    static const std::array<bool, 3> verdicts = [] {
        std::array<bool, 3> out{};
        for (int b = 0; b < 3; ++b) {
            out[static_cast<size_t>(b)] = Probe(static_cast<BlendMode>(b));
            if (!out[static_cast<size_t>(b)])
                Log::Warning("own quads with blend ", b, ": not the bytes of SDL's triangles on this build; SDL draws them");
        }
        return out;
    }();
    return verdicts[static_cast<size_t>(blend)];
}

}  // namespace platform
