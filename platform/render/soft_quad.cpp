#include "platform/render/soft_quad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// What both probes share: a software renderer over a small frame of random pixels, with a copy of
// them for our own drawing, random textures and tints, and the comparison of the two frames.
class ProbeScene {
public:
    ProbeScene(int w, int h, uint32_t seed) : w(w), h(h), state_(seed), ours(static_cast<size_t>(w * h)) {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    }
    ~ProbeScene() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (frame_) SDL_FreeSurface(frame_);
    }
    ProbeScene(const ProbeScene&) = delete;
    ProbeScene& operator=(const ProbeScene&) = delete;

    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() % 100000) / 100000.0f; }
    // A tw x th texture of random texels (some opaque, some clear), or all white; its texels are
    // kept in `texels`. Null when SDL refuses it.
    SDL_Texture* Texture(int tw, int th, bool white, BlendMode blend) {
        texels.assign(static_cast<size_t>(tw * th), 0);
        for (uint32_t& t : texels) {
            t = Next();
            if (white) t = 0xFFFFFFFFu;
            else if (t % 5 == 0) t |= 0xFF000000u;
            else if (t % 5 == 1) t &= 0x00FFFFFFu;
        }
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, texels.data(), tw * 4);
        SDL_SetTextureBlendMode(tex, SdlBlendMode(blend));
        return tex;
    }
    // New random frame pixels, the same in SDL's frame and ours.
    void Scramble() {
        auto* px = static_cast<uint32_t*>(frame_->pixels);
        const int pitch = frame_->pitch / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * pitch + x] = Next();
        for (int y = 0; y < h; ++y) std::copy(px + y * pitch, px + y * pitch + w, ours.begin() + y * w);
    }
    // A random tint, every third one white and every third opaque.
    SoftBlitter::Tint Tint(int round) {
        SoftBlitter::Tint tint{static_cast<uint8_t>(Next()), static_cast<uint8_t>(Next()), static_cast<uint8_t>(Next()),
                               static_cast<uint8_t>(Next())};
        if (round % 3 == 0) tint = SoftBlitter::Tint{};
        if (round % 3 == 1) tint.a = 255;
        return tint;
    }
    // SDL's two triangles of the quad, clipped to `clip` when given; the texture is let go.
    void DrawSdl(SDL_Texture* tex, const SDL_Vertex (&v)[4], const SDL_Rect* clip) {
        static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
        SDL_RenderSetClipRect(renderer, clip);
        SDL_RenderGeometry(renderer, tex, v, 4, kQuad, 6);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(tex);
    }
    bool Same() const {
        const auto* px = static_cast<const uint32_t*>(frame_->pixels);
        const int pitch = frame_->pitch / 4;
        for (int y = 0; y < h; ++y)
            if (!std::equal(px + y * pitch, px + y * pitch + w, ours.begin() + y * w)) return false;
        return true;
    }

    const int w, h;
    SDL_Renderer* renderer = nullptr;
    std::vector<uint32_t> texels;

private:
    uint32_t state_;
    SDL_Surface* frame_ = nullptr;

public:
    std::vector<uint32_t> ours;
};

// Random quads (clipped, mirrored in texture, any tint) through SDL's triangles and through Draw.
bool Probe(BlendMode blend) {
    ProbeScene p(61, 47, 0x2545F491u);
    const int w = p.w, h = p.h;
    bool same = p.renderer != nullptr;
    for (int round = 0; same && round < 120; ++round) {
        const int tw = round % 4 == 0 ? 1 : 1 + static_cast<int>(p.Next() % 23);
        const int th = round % 4 == 0 ? 1 : 1 + static_cast<int>(p.Next() % 19);
        SDL_Texture* tex = p.Texture(tw, th, round % 4 == 0, blend);
        if (!tex) return false;
        p.Scramble();

        SoftQuad::Quad q{};
        q.left = p.Unit() * (w + 10) - 5;
        q.right = q.left + p.Unit() * w;
        q.top = p.Unit() * (h + 10) - 5;
        q.bottom = q.top + p.Unit() * h;
        q.uLeft = p.Unit();
        q.uRight = p.Unit();
        q.vTop = p.Unit();
        q.vBottom = p.Unit();
        const SoftBlitter::Tint tint = p.Tint(round);
        const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
        const SDL_Vertex v[4] = {{{q.left, q.bottom}, c, {q.uLeft, q.vBottom}},
                                 {{q.left, q.top}, c, {q.uLeft, q.vTop}},
                                 {{q.right, q.bottom}, c, {q.uRight, q.vBottom}},
                                 {{q.right, q.top}, c, {q.uRight, q.vTop}}};
        SDL_Rect clip{0, 0, w, h};
        const bool clipped = round % 5 == 0;
        if (clipped) clip = SDL_Rect{static_cast<int>(p.Next() % 20), static_cast<int>(p.Next() % 15), 25, 20};
        p.DrawSdl(tex, v, clipped ? &clip : nullptr);
        if (!SoftQuad::Draw(p.texels.data(), tw, tw, th, p.ours.data(), w, SoftQuad::Clip{clip.x, clip.y, clip.w, clip.h},
                            q, tint, blend))
            continue;
        same = p.Same();
    }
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

// --- quads at any angle ------------------------------------------------------------------------

namespace {

// SDL's fixed point for triangle corners: one bit, so pixel centres are odd.
struct Point {
    int x, y;
};

int Cross(Point a, Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) without a division, for |n| < 2^31 and 0 < d < 2^31: (n + 1/2) / d lies at least
// 1/(2d) from every integer, far more than the two roundings of the product can move it.
struct Divisor {
    double inverse = 1;
    explicit Divisor(int d = 1) : inverse(1.0 / d) {}
    int Floor(int64_t n) const {
        // Never a whole number, so below zero the floor is one under the truncation.
        const double q = (static_cast<double>(n) + 0.5) * inverse;
        return static_cast<int>(q) - (q < 0 ? 1 : 0);
    }
};

// The texels of a run of n pixels whose texel coordinates are floor((u + i · du) / area) and
// floor((v + i · dv) / area), given as `u + 1/2` and `v + 1/2` (see Divisor; the numerators are
// never negative over a covered run, so truncation is the floor, and whole numbers stay exact).
void FetchRun(const uint32_t* texels, int pitch, uint32_t* out, int n, double u, double du, double v, double dv,
              double inverse) {
    for (int i = 0; i < n; ++i) {
        const double k = static_cast<double>(i);
        const int tx = static_cast<int>((u + k * du) * inverse), ty = static_cast<int>((v + k * dv) * inverse);
        out[i] = texels[static_cast<ptrdiff_t>(ty) * pitch + tx];
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QLLBY_RUN_AVX2 __attribute__((target("avx2")))
// Eight pixels a step, the same products.
QLLBY_RUN_AVX2 void FetchRunAvx2(const uint32_t* texels, int pitch, uint32_t* out, int n, double u, double du, double v,
                                 double dv, double inverse) {
    const __m256d lanes = _mm256_set_pd(3, 2, 1, 0);
    __m256d u0 = _mm256_add_pd(_mm256_set1_pd(u), _mm256_mul_pd(lanes, _mm256_set1_pd(du)));
    __m256d v0 = _mm256_add_pd(_mm256_set1_pd(v), _mm256_mul_pd(lanes, _mm256_set1_pd(dv)));
    __m256d u1 = _mm256_add_pd(u0, _mm256_set1_pd(4 * du)), v1 = _mm256_add_pd(v0, _mm256_set1_pd(4 * dv));
    const __m256d stepU = _mm256_set1_pd(8 * du), stepV = _mm256_set1_pd(8 * dv), k = _mm256_set1_pd(inverse);
    const __m256i rowPitch = _mm256_set1_epi32(pitch);
    for (int i = 0; i < n; i += 8) {
        const __m256i tx =
            _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_mul_pd(u1, k)), _mm256_cvttpd_epi32(_mm256_mul_pd(u0, k)));
        const __m256i ty =
            _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_mul_pd(v1, k)), _mm256_cvttpd_epi32(_mm256_mul_pd(v0, k)));
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, rowPitch), tx);
        // Eight loads beat a gather on processors whose gathers are microcoded.
        alignas(32) int32_t offsets[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), at);
        const int m = std::min(8, n - i);
        for (int j = 0; j < m; ++j) out[i + j] = texels[offsets[j]];
        u0 = _mm256_add_pd(u0, stepU);
        u1 = _mm256_add_pd(u1, stepU);
        v0 = _mm256_add_pd(v0, stepV);
        v1 = _mm256_add_pd(v1, stepV);
    }
}
#endif

// Corners and texture coordinates of one triangle as SDL's software renderer holds them.
struct Triangle {
    Point d[3], s[3];
};

// SDL_SW_BlitTriangle's coverage and texel choice for one uniformly coloured triangle, a row at a
// time: the run of pixels a row covers and their texels.
class TriangleRows {
public:
    TriangleRows(Triangle t, SoftQuad::Clip clip) {
        const Point d0 = t.d[0], d1 = t.d[1], d2 = t.d[2];
        area_ = Cross(d0, d1, d2.x, d2.y);
        if (area_ == 0) return;
        const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
        const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
        int x0 = minX >> 1, y0 = minY >> 1;
        int x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);
        if (x1 <= x0 || y1 <= y0) return;  // SDL's empty rectangle
        x0 = std::max(x0, clip.x);
        y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.w);
        y1 = std::min(y1, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0) return;
        x0_ = x0;
        y0_ = y0;
        y1_ = y1;
        w_ = x1 - x0;

        // The far texel edge comes in by one, as SDL's interpolation reaches it inclusive.
        Point s[3] = {t.s[0], t.s[1], t.s[2]};
        const int maxSx = std::max({s[0].x, s[1].x, s[2].x}), minSx = std::min({s[0].x, s[1].x, s[2].x});
        const int maxSy = std::max({s[0].y, s[1].y, s[2].y}), minSy = std::min({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            if (maxSx > minSx && p.x == maxSx) --p.x;
            if (maxSy > minSy && p.y == maxSy) --p.y;
        }

        const bool clockwise = area_ > 0;
        area_ = std::abs(area_);
        const int sign = clockwise ? 1 : -1;
        // Steps of the three edge functions per pixel right (a) and down (b).
        a_ = {sign * ((d1.y - d2.y) << 1), sign * ((d2.y - d0.y) << 1), sign * ((d0.y - d1.y) << 1)};
        b_ = {sign * ((d2.x - d1.x) << 1), sign * ((d0.x - d2.x) << 1), sign * ((d1.x - d0.x) << 1)};
        const int px = (x0_ << 1) + 1, py = (y0_ << 1) + 1;
        row_ = {sign * Cross(d1, d2, px, py), sign * Cross(d2, d0, px, py), sign * Cross(d0, d1, px, py)};
        bias_ = {TopLeft(d1, d2, clockwise) ? 0 : -1, TopLeft(d2, d0, clockwise) ? 0 : -1,
                 TopLeft(d0, d1, clockwise) ? 0 : -1};
        s20x_ = s[0].x - s[2].x;
        s21x_ = s[1].x - s[2].x;
        s20y_ = s[0].y - s[2].y;
        s21y_ = s[1].y - s[2].y;
        baseX_ = static_cast<int64_t>(s[2].x) * area_;
        baseY_ = static_cast<int64_t>(s[2].y) * area_;
        // Texel numerators (plus one half, see Divisor) at the left of the current row, and their
        // steps per pixel right and per row down; whole numbers far inside a double's exact range.
        rowU_ = static_cast<double>(row_[0] * s20x_ + row_[1] * s21x_ + baseX_) + 0.5;
        rowV_ = static_cast<double>(row_[0] * s20y_ + row_[1] * s21y_ + baseY_) + 0.5;
        stepX_ = static_cast<double>(a_[0] * s20x_ + a_[1] * s21x_);
        stepY_ = static_cast<double>(a_[0] * s20y_ + a_[1] * s21y_);
        downX_ = static_cast<double>(b_[0] * s20x_ + b_[1] * s21x_);
        downY_ = static_cast<double>(b_[0] * s20y_ + b_[1] * s21y_);
        texel_ = Divisor(area_);
        for (size_t i = 0; i < 3; ++i) edge_[i] = Divisor(a_[i] ? std::abs(a_[i]) : 1);
        y_ = y0_;
    }
    int y0() const { return y0_; }
    int y1() const { return y1_; }  // y0() when nothing is drawn

    // The covered frame columns [from, to) of row y (the next row, in order from y0); from == to
    // for none.
    void Span(int y, int& from, int& to) {
        for (; y_ < y; ++y_) {
            for (int i = 0; i < 3; ++i) row_[static_cast<size_t>(i)] += b_[static_cast<size_t>(i)];
            rowU_ += downX_;
            rowV_ += downY_;
        }
        // The pixels x (from x0) with row + bias + a · x >= 0 for every edge.
        int lo = 0, hi = w_ - 1;
        for (size_t i = 0; i < 3; ++i) {
            const int c = row_[i] + bias_[i];
            if (a_[i] > 0)
                lo = std::max(lo, -edge_[i].Floor(c));  // ceil(-c / a)
            else if (a_[i] < 0)
                hi = std::min(hi, edge_[i].Floor(c));
            else if (c < 0)
                hi = -1;
        }
        lo_ = lo;
        from = x0_ + lo;
        to = from + std::max(0, hi - lo + 1);
    }
    // The texels of the run Span gave, n of them.
    template <auto kFetch>
    void Texels(const uint32_t* texels, int pitch, uint32_t* out, int n) const {
        const double lo = static_cast<double>(lo_);
        kFetch(texels, pitch, out, n, rowU_ + lo * stepX_, stepX_, rowV_ + lo * stepY_, stepY_, texel_.inverse);
    }

private:
    int area_ = 0, x0_ = 0, y0_ = 0, y1_ = 0, w_ = 0, y_ = 0, lo_ = 0;
    std::array<int, 3> a_{}, b_{}, row_{}, bias_{};
    int64_t s20x_ = 0, s21x_ = 0, s20y_ = 0, s21y_ = 0, baseX_ = 0, baseY_ = 0;
    double rowU_ = 0, rowV_ = 0, stepX_ = 0, stepY_ = 0, downX_ = 0, downY_ = 0;
    Divisor texel_;
    std::array<Divisor, 3> edge_;
};

// Both triangles of a quad, row by row: SDL draws the first whole, then the second, which is the
// same as the first's run of each row, then the second's (pixels of different rows never meet). A
// row whose two runs abut is one run. Each row's texels go where the sink says, and the sink is
// told the runs they make: blended a batch at a time (BlendSink) or kept (KeepSink).
template <auto kFetch, class Sink>
inline void QuadRowsWith(const uint32_t* texels, int texPitch, SoftQuad::Clip clip, const Triangle (&tri)[2],
                         Sink& sink) {
    TriangleRows first(tri[0], clip), second(tri[1], clip);
    const bool a = first.y1() > first.y0(), b = second.y1() > second.y0();
    if (!a && !b) return;
    const int y0 = a && b ? std::min(first.y0(), second.y0()) : a ? first.y0() : second.y0();
    const int y1 = a && b ? std::max(first.y1(), second.y1()) : a ? first.y1() : second.y1();
    for (int y = y0; y < y1; ++y) {
        int from1 = 0, to1 = 0, from2 = 0, to2 = 0;
        if (a && y >= first.y0() && y < first.y1()) first.Span(y, from1, to1);
        if (b && y >= second.y0() && y < second.y1()) second.Span(y, from2, to2);
        const int n1 = to1 - from1, n2 = to2 - from2;
        if (n1 + n2 == 0) continue;
        uint32_t* out = sink.Room(static_cast<size_t>(n1 + n2));
        if (n1 && n2 && (to1 == from2 || to2 == from1)) {
            const bool firstLeft = to1 == from2;
            first.template Texels<kFetch>(texels, texPitch, out + (firstLeft ? 0 : n2), n1);
            second.template Texels<kFetch>(texels, texPitch, out + (firstLeft ? n1 : 0), n2);
            sink.Add(y, firstLeft ? from1 : from2, n1 + n2);
            continue;
        }
        if (n1) {
            first.template Texels<kFetch>(texels, texPitch, out, n1);
            sink.Add(y, from1, n1);
        }
        if (n2) {
            second.template Texels<kFetch>(texels, texPitch, out + n1, n2);
            sink.Add(y, from2, n2);
        }
    }
}

// Fetches a batch of rows and then blends it in one call; the frame lines the batch will blend
// are asked for while it fetches.
class BlendSink {
public:
    BlendSink(uint32_t* frame, int framePitch, SoftQuad::Clip clip, SoftBlitter::Tint tint, BlendMode blend)
        : runs_(Runs()), line_(Line()), frame_(frame), pitch_(framePitch), tint_(tint), blend_(blend) {
        line_.resize(std::max<size_t>(4096, 2 * static_cast<size_t>(clip.w)));
        runs_.clear();
    }
    ~BlendSink() { Flush(); }
    BlendSink(const BlendSink&) = delete;
    BlendSink& operator=(const BlendSink&) = delete;

    // Room for a row's n texels (at most 2 · clip.w).
    uint32_t* Room(size_t n) {
        if (used_ + n > line_.size()) Flush();
        return line_.data() + used_;
    }
    void Add(int y, int x, int n) {
        uint32_t* to = frame_ + static_cast<ptrdiff_t>(y) * pitch_ + x;
        __builtin_prefetch(to);
        __builtin_prefetch(to + n - 1);
        runs_.push_back(SoftBlitter::Run{line_.data() + used_, to, n});
        used_ += static_cast<size_t>(n);
    }

private:
    void Flush() {
        SoftBlitter::BlendRuns(runs_, tint_, blend_);
        runs_.clear();
        used_ = 0;
    }
    static std::vector<SoftBlitter::Run>& Runs() {
        thread_local std::vector<SoftBlitter::Run> runs;
        return runs;
    }
    static std::vector<uint32_t>& Line() {
        thread_local std::vector<uint32_t> line;
        return line;
    }
    std::vector<SoftBlitter::Run>& runs_;
    std::vector<uint32_t>& line_;
    uint32_t* frame_;
    int pitch_;
    SoftBlitter::Tint tint_;
    BlendMode blend_;
    size_t used_ = 0;
};

// Keeps every run and its texels, to be blended later, as often as wanted.
class KeepSink {
public:
    explicit KeepSink(SoftQuad::TurnedRuns& out) : out_(out) {
        out_.runs.clear();
        out_.texels.clear();
    }
    uint32_t* Room(size_t n) {
        out_.texels.resize(used_ + n);
        return out_.texels.data() + used_;
    }
    void Add(int y, int x, int n) {
        out_.runs.push_back(SoftQuad::TurnedRuns::Run{y, x, n});
        used_ += static_cast<size_t>(n);
    }
    ~KeepSink() { out_.texels.resize(used_); }
    KeepSink(const KeepSink&) = delete;
    KeepSink& operator=(const KeepSink&) = delete;

private:
    SoftQuad::TurnedRuns& out_;
    size_t used_ = 0;
};

struct QuadRows {
    void (*draw)(const uint32_t*, int, uint32_t*, int, SoftQuad::Clip, const Triangle (&)[2], SoftBlitter::Tint,
                 BlendMode);
    void (*keep)(const uint32_t*, int, SoftQuad::Clip, const Triangle (&)[2], SoftQuad::TurnedRuns&);
};

template <auto kFetch>
inline void DrawRowsWith(const uint32_t* texels, int texPitch, uint32_t* frame, int framePitch, SoftQuad::Clip clip,
                         const Triangle (&tri)[2], SoftBlitter::Tint tint, BlendMode blend) {
    BlendSink sink(frame, framePitch, clip, tint, blend);
    QuadRowsWith<kFetch>(texels, texPitch, clip, tri, sink);
}

template <auto kFetch>
inline void KeepRowsWith(const uint32_t* texels, int texPitch, SoftQuad::Clip clip, const Triangle (&tri)[2],
                         SoftQuad::TurnedRuns& out) {
    KeepSink sink(out);
    QuadRowsWith<kFetch>(texels, texPitch, clip, tri, sink);
}

void DrawRows(const uint32_t* texels, int texPitch, uint32_t* frame, int framePitch, SoftQuad::Clip clip,
              const Triangle (&tri)[2], SoftBlitter::Tint tint, BlendMode blend) {
    DrawRowsWith<FetchRun>(texels, texPitch, frame, framePitch, clip, tri, tint, blend);
}

void KeepRows(const uint32_t* texels, int texPitch, SoftQuad::Clip clip, const Triangle (&tri)[2],
              SoftQuad::TurnedRuns& out) {
    KeepRowsWith<FetchRun>(texels, texPitch, clip, tri, out);
}

#if defined(QLLBY_RUN_AVX2)
// Flattened, so the fetch is compiled into the rows' loop.
__attribute__((target("avx2"), flatten)) void DrawRowsAvx2(const uint32_t* texels, int texPitch, uint32_t* frame,
                                                           int framePitch, SoftQuad::Clip clip,
                                                           const Triangle (&tri)[2], SoftBlitter::Tint tint,
                                                           BlendMode blend) {
    DrawRowsWith<FetchRunAvx2>(texels, texPitch, frame, framePitch, clip, tri, tint, blend);
}

__attribute__((target("avx2"), flatten)) void KeepRowsAvx2(const uint32_t* texels, int texPitch, SoftQuad::Clip clip,
                                                           const Triangle (&tri)[2], SoftQuad::TurnedRuns& out) {
    KeepRowsWith<FetchRunAvx2>(texels, texPitch, clip, tri, out);
}
#endif

QuadRows QuadRowsHere() {
#if defined(QLLBY_RUN_AVX2)
    if (__builtin_cpu_supports("avx2")) return QuadRows{DrawRowsAvx2, KeepRowsAvx2};
#endif
    return QuadRows{DrawRows, KeepRows};
}

const QuadRows& Rows() {
    static const QuadRows rows = QuadRowsHere();
    return rows;
}

// Corners within this many pixels keep SDL's edge functions inside an int.
constexpr float kTriangleReach = 4096;

// Random quads (any shape, clipped, partly off the frame, any tint) through SDL's triangles and
// through DrawTriangles.
bool ProbeTriangles(BlendMode blend) {
    ProbeScene p(67, 53, 0x68E31DA4u);
    const int w = p.w, h = p.h;
    bool same = p.renderer != nullptr;
    int drawn = 0;
    for (int round = 0; same && round < 200; ++round) {
        const int tw = round % 5 == 0 ? 1 : 1 + static_cast<int>(p.Next() % 29);
        const int th = round % 5 == 0 ? 1 : 1 + static_cast<int>(p.Next() % 23);
        SDL_Texture* tex = p.Texture(tw, th, round % 5 == 0, blend);
        if (!tex) return false;
        p.Scramble();

        // Mostly rotated and sheared rectangles, as sprites make them; every fourth any four points.
        SoftQuad::Corner c[4];
        const float cx = p.Unit() * (w + 20) - 10, cy = p.Unit() * (h + 20) - 10;
        const float angle = p.Unit() * 6.2831853f, hw = 1 + p.Unit() * 30, hh = 1 + p.Unit() * 25;
        const float ca = std::cos(angle), sa = std::sin(angle), shear = round % 3 == 0 ? p.Unit() - 0.5f : 0.0f;
        const float lx[4] = {-hw, -hw, hw, hw}, ly[4] = {hh, -hh, hh, -hh};  // bl, tl, br, tr (y down)
        for (int k = 0; k < 4; ++k) {
            const float x = lx[k] + shear * ly[k], y = ly[k];
            c[k].x = round % 4 == 3 ? p.Unit() * (w + 20) - 10 : cx + ca * x - sa * y;
            c[k].y = round % 4 == 3 ? p.Unit() * (h + 20) - 10 : cy + sa * x + ca * y;
        }
        const float u0 = p.Unit(), u1 = p.Unit(), v0 = p.Unit(), v1 = p.Unit();
        c[0].u = c[1].u = u0;
        c[2].u = c[3].u = u1;
        c[1].v = c[3].v = v0;
        c[0].v = c[2].v = v1;
        const SoftBlitter::Tint tint = p.Tint(round);
        const SDL_Color col{tint.r, tint.g, tint.b, tint.a};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{c[k].x, c[k].y}, col, {c[k].u, c[k].v}};
        SDL_Rect clip{0, 0, w, h};
        const bool clipped = round % 5 == 1;
        if (clipped) clip = SDL_Rect{static_cast<int>(p.Next() % 20), static_cast<int>(p.Next() % 15), 30, 24};
        p.DrawSdl(tex, v, clipped ? &clip : nullptr);
        if (!SoftQuad::DrawTriangles(p.texels.data(), tw, tw, th, p.ours.data(), w,
                                     SoftQuad::Clip{clip.x, clip.y, clip.w, clip.h}, c, tint, blend))
            continue;
        ++drawn;
        same = p.Same();
    }
    return same && drawn > 100;
}

}  // namespace

namespace {

// A quad's corners as SDL's two triangles take them: 0, 2, 3, then 0, 3, 1.
void Pair(const Point (&d)[4], const Point (&s)[4], Triangle (&tri)[2]) {
    static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i) {
            tri[k].d[i] = d[kQuad[k * 3 + i]];
            tri[k].s[i] = s[kQuad[k * 3 + i]];
        }
}

// SDL's two triangles of the quad, or false where it is not ours to draw (see DrawTriangles).
bool TrianglesOf(int tw, int th, SoftQuad::Clip clip, const SoftQuad::Corner (&corners)[4], Triangle (&tri)[2]) {
    if (tw <= 0 || th <= 0 || clip.x < 0 || clip.y < 0 || clip.x + clip.w > kTriangleReach ||
        clip.y + clip.h > kTriangleReach)
        return false;
    for (int i = 0; i < 4; ++i) {
        const SoftQuad::Corner& c = corners[i];
        if (!(std::fabs(c.x) < kTriangleReach && std::fabs(c.y) < kTriangleReach)) return false;
        if (!(c.u >= 0.0f && c.u <= 1.0f && c.v >= 0.0f && c.v <= 1.0f)) return false;
        for (int j = 0; j < i; ++j)
            if (c.x == corners[j].x || c.y == corners[j].y) return false;  // SDL may see a rectangle
    }
    Point d[4], s[4];
    for (int i = 0; i < 4; ++i) {
        d[i] = Point{static_cast<int>(corners[i].x) * 2, static_cast<int>(corners[i].y) * 2};
        s[i] = Point{static_cast<int>(corners[i].u * static_cast<float>(tw)),
                     static_cast<int>(corners[i].v * static_cast<float>(th))};
    }
    Pair(d, s, tri);
    for (int k = 0; k < 2; ++k) {
        const Triangle& t = tri[k];
        // Texels past the texture (a coordinate of 1 on a one-texel edge) and texel sums past
        // SDL's ints are left to SDL.
        const int64_t area = std::abs(static_cast<int64_t>(Cross(t.d[0], t.d[1], t.d[2].x, t.d[2].y)));
        int sMax = 0;
        for (int i = 0; i < 3; ++i) {
            const int sx = t.s[i].x, sy = t.s[i].y;
            const bool farX = sx == std::max({t.s[0].x, t.s[1].x, t.s[2].x}) && sx > std::min({t.s[0].x, t.s[1].x, t.s[2].x});
            const bool farY = sy == std::max({t.s[0].y, t.s[1].y, t.s[2].y}) && sy > std::min({t.s[0].y, t.s[1].y, t.s[2].y});
            if (sx - (farX ? 1 : 0) >= tw || sy - (farY ? 1 : 0) >= th) return false;
            sMax = std::max({sMax, sx, sy});
        }
        if (area * (sMax + 2) > INT_MAX / 2) return false;
    }
    return true;
}

// The triangles TrianglesOf gave for a quad, back from its placing.
void TrianglesAt(const SoftQuad::Placing& p, Triangle (&tri)[2]) {
    Point d[4], s[4];
    for (size_t i = 0; i < 4; ++i) {
        d[i] = Point{p.shape[i * 4] + 2 * p.x, p.shape[i * 4 + 1] + 2 * p.y};
        s[i] = Point{p.shape[i * 4 + 2], p.shape[i * 4 + 3]};
    }
    Pair(d, s, tri);
}

}  // namespace

bool SoftQuad::DrawTriangles(const uint32_t* texels, int texPitch, int tw, int th, uint32_t* frame, int framePitch,
                             Clip clip, const Corner (&corners)[4], SoftBlitter::Tint tint, BlendMode blend) {
    Triangle tri[2];
    if (!TrianglesOf(tw, th, clip, corners, tri)) return false;
    Rows().draw(texels, texPitch, frame, framePitch, clip, tri, tint, blend);
    return true;
}

void SoftQuad::DrawPlaced(const uint32_t* texels, int texPitch, uint32_t* frame, int framePitch, Clip clip,
                          const Placing& placing, SoftBlitter::Tint tint, BlendMode blend) {
    Triangle tri[2];
    TrianglesAt(placing, tri);
    Rows().draw(texels, texPitch, frame, framePitch, clip, tri, tint, blend);
}

void SoftQuad::KeepPlaced(const uint32_t* texels, int texPitch, Clip clip, const Placing& placing, TurnedRuns& out) {
    Triangle tri[2];
    TrianglesAt(placing, tri);
    Rows().keep(texels, texPitch, clip, tri, out);
    for (TurnedRuns::Run& run : out.runs) {
        run.x -= placing.x;
        run.y -= placing.y;
    }
}

void SoftQuad::BlendKept(const TurnedRuns& kept, uint32_t* frame, int framePitch, SoftBlitter::Tint tint,
                         BlendMode blend, int dx, int dy) {
    thread_local std::vector<SoftBlitter::Run> runs;
    runs.clear();
    const uint32_t* from = kept.texels.data();
    for (const TurnedRuns::Run& r : kept.runs) {
        runs.push_back(SoftBlitter::Run{from, frame + static_cast<ptrdiff_t>(r.y + dy) * framePitch + (r.x + dx), r.n});
        from += r.n;
    }
    SoftBlitter::BlendRuns(runs, tint, blend);
}

bool SoftQuad::Place(int tw, int th, Clip clip, const Corner (&corners)[4], Placing& out) {
    Triangle tri[2];
    if (!TrianglesOf(tw, th, clip, corners, tri)) return false;
    // Back from the triangles to the corners (see Pair).
    const Point d[4] = {tri[0].d[0], tri[1].d[2], tri[0].d[1], tri[0].d[2]};
    const Point s[4] = {tri[0].s[0], tri[1].s[2], tri[0].s[1], tri[0].s[2]};
    int minX = d[0].x, minY = d[0].y, maxX = d[0].x, maxY = d[0].y;
    for (const Point& p : d) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Corners are whole pixels (even half pixels), so the origin is exact.
    out.x = minX >> 1;
    out.y = minY >> 1;
    for (size_t i = 0; i < 4; ++i) {
        out.shape[i * 4] = d[i].x - minX;
        out.shape[i * 4 + 1] = d[i].y - minY;
        out.shape[i * 4 + 2] = s[i].x;
        out.shape[i * 4 + 3] = s[i].y;
    }
    // The pixels the triangles' boxes reach (see TriangleRows).
    const int x1 = out.x + ((maxX - minX) >> 1), y1 = out.y + ((maxY - minY) >> 1);
    out.cut = out.x < clip.x || out.y < clip.y || x1 > clip.x + clip.w || y1 > clip.y + clip.h;
    return true;
}

bool SoftQuad::MatchesTriangles(BlendMode blend) {
    static const std::array<bool, 3> verdicts = [] {
        std::array<bool, 3> out{};
        for (int b = 0; b < 3; ++b) {
            out[static_cast<size_t>(b)] = ProbeTriangles(static_cast<BlendMode>(b));
            if (!out[static_cast<size_t>(b)])
                Log::Warning("own turned quads with blend ", b,
                             ": not the bytes of SDL's triangles on this build; SDL draws them");
        }
        return out;
    }();
    return verdicts[static_cast<size_t>(blend)];
}

}  // namespace platform
