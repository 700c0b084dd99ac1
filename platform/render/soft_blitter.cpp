/*
 * Blends rows of 32-bit ARGB pixels straight into a frame, aiming for the bytes SDL would write.
 * The public calls turn tint and blend into a function pointer to scalar, four-pixel or
 * eight-pixel code, depending on the build and the processor, and that code reads, blends and
 * stores. Blit alone takes the shift-by-8 rows, for untinted alpha copies; BlendExact and
 * BlendRuns stay with exact division. Matches runs Blit against SDL once for each kind of tint and
 * blend, and its kept verdicts tell a caller whether that kind gives SDL's bytes here.
 */
#include "platform/render/soft_blitter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/core/log.h"
#include "platform/render/sdl_blend_mode.h"

namespace platform {

namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's fast blend for untinted alpha copies: shifts by 8 instead of dividing by 255, with fully
// clear and fully opaque texels handled apart.
void PlainAlpha(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i];
        const uint32_t a = p >> 24;
        // Needed for the result and not just for speed: with a = 0 the shift below would turn a
        // frame value of 255 into (255 * 255) >> 8 = 254. An opaque texel would lose one in the
        // same way.
        if (a == 0) continue;
        if (a == 255) {
            d[i] = p;
            continue;
        }
        const uint32_t q = d[i];
        const uint32_t na = 255 - a;
        // Both shares round down after a division by 256, so white over white at alpha 128 gives
        // 127 + 126 = 253, where General gives 128 + 127 = 255.
        const uint32_t r = ((((p >> 16) & 255) * a) >> 8) + ((((q >> 16) & 255) * na) >> 8);
        const uint32_t g = ((((p >> 8) & 255) * a) >> 8) + ((((q >> 8) & 255) * na) >> 8);
        const uint32_t b = (((p & 255) * a) >> 8) + (((q & 255) * na) >> 8);
        // Alpha passes through the same shifts with 255 as its source factor, so an opaque frame
        // pixel does not stay at 255 under a half-clear texel: alpha 128 leaves 127 + 126 = 253.
        const uint32_t da = ((a * 255) >> 8) + (((q >> 24) * na) >> 8);
        d[i] = (da << 24) | (r << 16) | (g << 8) | b;
    }
}

// SDL's general blend: modulation, alpha premultiplied for blend and add, exact divisions.
template <bool kColour, bool kAlpha, BlendMode kBlend>
void General(const uint32_t* s, uint32_t* d, int n, SoftBlitter::Tint t) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i];
        uint32_t sa = p >> 24;
        // The tint comes before the skip test, so a faint texel can round away: alpha 1 under a
        // tint alpha of 150 becomes 0 and the frame pixel is left alone.
        if constexpr (kAlpha) sa = Div255(sa * t.a);
        // Multiply never uses the source alpha, so a clear texel still darkens the frame by its
        // colour and must not be skipped.
        if (kBlend != BlendMode::Multiply && sa == 0) continue;
        uint32_t sr = (p >> 16) & 255, sg = (p >> 8) & 255, sb = p & 255;
        if constexpr (kColour) {
            sr = Div255(sr * t.r);
            sg = Div255(sg * t.g);
            sb = Div255(sb * t.b);
        }
        const uint32_t q = d[i];
        uint32_t dr = (q >> 16) & 255, dg = (q >> 8) & 255, db = q & 255, da = q >> 24;
        if constexpr (kBlend == BlendMode::Alpha) {
            // Only a shortcut here, unlike in PlainAlpha: Div255(255 * x) is x and the frame's
            // share is 0, so the sums below would give the same pixel.
            if (sa == 255) {
                d[i] = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
                continue;
            }
            const uint32_t na = 255 - sa;
            // The two quotients are rounded down separately and their weights add up to 255, so
            // the sum cannot pass 255. For 200 over 100 at alpha 128 it is 100 + 49 = 149.
            dr = Div255(sr * sa) + Div255(na * dr);
            dg = Div255(sg * sa) + Div255(na * dg);
            db = Div255(sb * sa) + Div255(na * db);
            da = sa + Div255(na * da);
        } else if constexpr (kBlend == BlendMode::Additive) {
            if (sa < 255) {
                sr = Div255(sr * sa);
                sg = Div255(sg * sa);
                sb = Div255(sb * sa);
            }
            dr = std::min(255u, sr + dr);
            dg = std::min(255u, sg + dg);
            db = std::min(255u, sb + db);
        } else {
            dr = Div255(sr * dr);
            dg = Div255(sg * dg);
            db = Div255(sb * db);
        }
        // Additive and multiply leave da as it was read, so only the alpha blend changes the
        // frame's own alpha.
        d[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

#if defined(__SSE2__)
// Four pixels at a time: two per register in 16-bit lanes B, G, R, A. The same arithmetic as the
// scalar rows above, branch-free: a multiplier of 255 followed by the exact division is the
// identity, so one routine serves every tint, and a clear or opaque texel needs no case of its own.
const __m128i kZero = _mm_setzero_si128();
const __m128i kOne = _mm_set1_epi16(1);
const __m128i k255 = _mm_set1_epi16(255);
// The set call lists lanes from the highest down, so the first of each four values is the alpha
// lane of a pixel unpacked as B, G, R, A.
const __m128i kAlphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
const __m128i kAlpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
const __m128i kAlphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));

// The largest product, 255 * 255 = 65025, becomes 65025 + 1 + 254 = 65280 before the last shift,
// which still fits an unsigned 16-bit lane.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, kOne), _mm_srli_epi16(x, 8)), 8); }
inline __m128i Mul255(__m128i a, __m128i b) { return Div255(_mm_mullo_epi16(a, b)); }
// Selector 0xFF picks lane 3 four times, in the low half and then in the high half, so each
// pixel's alpha fills all of its own lanes.
inline __m128i AlphaOf(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
// Looks at the texels before the tint. Texels that only the tint brings to alpha 0 are computed in
// full, which leaves the frame bytes as they were.
inline bool AllClear(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, kAlphaBytes), kZero)) == 0xFFFF;
}

// Takes two unpacked pixels. Alpha and multiply return the finished pair, but additive returns
// only the source's share and ignores d; the caller adds the frame after packing.
template <BlendMode kBlend>
inline __m128i GeneralPair(__m128i s, __m128i d, __m128i mod) {
    // The alpha lane is tinted here too, so AlphaOf below reads the tinted alpha, as the scalar
    // row does.
    s = Mul255(s, mod);
    if constexpr (kBlend == BlendMode::Alpha) {
        const __m128i sa = AlphaOf(s);
        const __m128i sc = Mul255(s, _mm_or_si128(sa, kAlpha255));  // the alpha lane keeps sa
        return _mm_add_epi16(sc, Mul255(_mm_sub_epi16(k255, sa), d));
    } else if constexpr (kBlend == BlendMode::Additive) {
        return Mul255(s, _mm_andnot_si128(kAlphaLanes, AlphaOf(s)));  // premultiplied, alpha lane 0
    } else {
        return Mul255(_mm_or_si128(_mm_andnot_si128(kAlphaLanes, s), kAlpha255), d);  // alpha lane: dA
    }
}

template <BlendMode kBlend>
void GeneralWide(const uint32_t* s, uint32_t* d, int n, SoftBlitter::Tint t) {
    // The order A, R, G, B from the top lane down puts each tint factor on the matching channel of
    // the unpacked pixels.
    const __m128i mod = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (kBlend != BlendMode::Multiply && AllClear(sp)) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = GeneralPair<kBlend>(_mm_unpacklo_epi8(sp, kZero), _mm_unpacklo_epi8(dp, kZero), mod);
        const __m128i hi = GeneralPair<kBlend>(_mm_unpackhi_epi8(sp, kZero), _mm_unpackhi_epi8(dp, kZero), mod);
        __m128i out = _mm_packus_epi16(lo, hi);
        // The saturating byte add stands in for the scalar min: 200 + 100 stops at 255. The
        // source's alpha is 0 by now, so the frame's alpha passes through.
        if constexpr (kBlend == BlendMode::Additive) out = _mm_adds_epu8(out, dp);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    // One to three pixels remain when n is no multiple of four. Both tint switches can be on for
    // any tint, since a factor of 255 changes nothing under exact division.
    if (i < n) General<true, true, kBlend>(s + i, d + i, n - i, t);
}

void PlainAlphaWide(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(sp, kAlphaBytes);
        const __m128i full = _mm_cmpeq_epi32(alpha, kAlphaBytes);
        const __m128i clear = _mm_cmpeq_epi32(alpha, kZero);
        const int fullBits = _mm_movemask_epi8(full), clearBits = _mm_movemask_epi8(clear);
        // Groups that are wholly clear or wholly opaque are settled without loading the frame; the
        // rest go on to the full blend.
        if (clearBits == 0xFFFF) continue;
        if (fullBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        auto pair = [](__m128i s16, __m128i d16) {
            const __m128i a = AlphaOf(s16);
            const __m128i src = _mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a, kAlpha255)), 8);
            // For a byte, a ^ 255 equals 255 - a: 100 becomes 155. Both products stay within
            // 65025, so the 16-bit multiply loses nothing.
            const __m128i dst = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a, k255)), 8);
            return _mm_add_epi16(src, dst);
        };
        __m128i out = _mm_packus_epi16(pair(_mm_unpacklo_epi8(sp, kZero), _mm_unpacklo_epi8(dp, kZero)),
                                       pair(_mm_unpackhi_epi8(sp, kZero), _mm_unpackhi_epi8(dp, kZero)));
        // A group can mix clear, opaque and partial texels, and the shifts are one off at both
        // ends. The masks therefore put back the texel itself where it is opaque and, next, the
        // frame pixel where it is clear.
        out = _mm_or_si128(_mm_and_si128(full, sp), _mm_andnot_si128(full, out));
        out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    if (i < n) PlainAlpha(s + i, d + i, n - i);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Tells the selectors further down that the AVX2 routines exist in this build. Whether they may
// run is still asked of the processor through HasAvx2.
#define QLLBY_WIDE_BLITS 1
// Eight pixels at a time where the processor has AVX2: the routines above, lane for lane (AVX2's
// unpack, shuffle and pack work within 128-bit halves, which keeps the pixel order).
#define QLLBY_AVX2 __attribute__((target("avx2")))

QLLBY_AVX2 inline __m256i Div255x8(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
QLLBY_AVX2 inline __m256i Mul255x8(__m256i a, __m256i b) { return Div255x8(_mm256_mullo_epi16(a, b)); }
QLLBY_AVX2 inline __m256i AlphaOfx8(__m256i x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }
QLLBY_AVX2 inline __m256i AlphaLanesx8() { return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0); }
QLLBY_AVX2 inline __m256i Alpha255x8() {
    return _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
}

// Handles four pixels, two in each 128-bit half. As in GeneralPair, the additive result lacks the
// frame, which GeneralBlockx8 adds.
template <BlendMode kBlend>
QLLBY_AVX2 inline __m256i GeneralPairx8(__m256i s, __m256i d, __m256i mod) {
    s = Mul255x8(s, mod);
    if constexpr (kBlend == BlendMode::Alpha) {
        const __m256i sa = AlphaOfx8(s);
        const __m256i sc = Mul255x8(s, _mm256_or_si256(sa, Alpha255x8()));
        return _mm256_add_epi16(sc, Mul255x8(_mm256_sub_epi16(_mm256_set1_epi16(255), sa), d));
    } else if constexpr (kBlend == BlendMode::Additive) {
        return Mul255x8(s, _mm256_andnot_si256(AlphaLanesx8(), AlphaOfx8(s)));
    } else {
        return Mul255x8(_mm256_or_si256(_mm256_andnot_si256(AlphaLanesx8(), s), Alpha255x8()), d);
    }
}

// Eight pixels: false when they stay as they are (all clear). The frame is read only when needed.
template <BlendMode kBlend, class Load>
QLLBY_AVX2 inline bool GeneralBlockx8(__m256i sp, const Load& load, __m256i mod, bool opaque, __m256i& out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(sp, alphaBytes);
    // A mask of -1 has all 32 bits set, so the test holds only when all eight alphas are 0. One
    // visible texel sends the whole block on.
    if (kBlend != BlendMode::Multiply && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return false;
    // The texels alone do not decide this: alpha 255 under a tint alpha of 150 comes to 150 and
    // still shows the frame, so opaque has to report a tint alpha of 255.
    if (kBlend == BlendMode::Alpha && opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1) {
        // Opaque texels under an opaque tint cover the frame: the tinted texel is the result.
        const __m256i lo = Mul255x8(_mm256_unpacklo_epi8(sp, zero), mod);
        const __m256i hi = Mul255x8(_mm256_unpackhi_epi8(sp, zero), mod);
        out = _mm256_packus_epi16(lo, hi);
        return true;
    }
    const __m256i dp = load();
    const __m256i lo = GeneralPairx8<kBlend>(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), mod);
    const __m256i hi = GeneralPairx8<kBlend>(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), mod);
    out = _mm256_packus_epi16(lo, hi);
    if constexpr (kBlend == BlendMode::Additive) out = _mm256_adds_epu8(out, dp);
    return true;
}

// The frame's eight pixels at d, or its first few (the rest read as 0 and never written).
struct Whole {
    const uint32_t* d;
    QLLBY_AVX2 __m256i operator()() const { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)); }
};
// Supplies the frame for rows under eight pixels. The masked load does not touch lanes outside the
// mask, so a short row at the end of the buffer reads nothing past it.
struct Part {
    const uint32_t* d;
    __m256i mask;
    QLLBY_AVX2 __m256i operator()() const { return _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask); }
};
// Eight lanes read from index 8 - n hold n times -1 and then zeros. For n = 3 the window starts at
// 5 and covers three set lanes and five clear ones.
alignas(32) constexpr int32_t kLanes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};

// How many rows ahead a blit asks for the frame's lines.
constexpr int kAhead = 3;

// Rows of any width without leaving AVX2 (an SSE tail after 256-bit code stalls some processors):
// a row's last eight pixels are blended from the frame as it was before the row, so the block
// overlapping the one before it writes the same bytes again; a row under eight pixels is read and
// written through a lane mask.
template <class Block>
QLLBY_AVX2 inline void RowAvx2(const uint32_t* s, uint32_t* d, int n, const Block& block) {
    __m256i out;
    if (n < 8) {
        const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 8 - n));
        const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s), mask);
        // The store uses the same mask as the loads, so pixels to the right of the row keep their
        // bytes.
        if (block(sp, Part{d, mask}, out)) _mm256_maskstore_epi32(reinterpret_cast<int*>(d), mask, out);
        return;
    }
    __m256i last;
    const bool tail = (n & 7) != 0;
    // Must run before the loop stores anything. With n = 10 this block covers pixels 2 to 9 and
    // the loop writes 0 to 7; read afterwards, pixels 2 to 7 would be blended twice.
    const bool storeLast =
        tail && block(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8)), Whole{d + n - 8}, last);
    for (int i = 0; i + 8 <= n; i += 8)
        if (block(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), Whole{d + i}, out))
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    // When block returned false, last was never filled and those eight pixels stay as they are, so
    // there is nothing to store.
    if (storeLast) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), last);
}

// The frame lines of a row a few ahead, which are far apart and rarely cached: their fetch
// overlaps this row's arithmetic instead of stalling the next.
inline void Ahead(const uint32_t* d, int n) {
    _mm_prefetch(reinterpret_cast<const char*>(d), _MM_HINT_T0);
    // Stepping back one byte keeps the address on the row's last pixel, not on whatever follows
    // it. Only the cache lines at the two ends are requested, however wide the row.
    _mm_prefetch(reinterpret_cast<const char*>(d + n) - 1, _MM_HINT_T0);
}

template <class Block>
QLLBY_AVX2 inline void RowsAvx2(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int n, int h, const Block& block) {
    // Both pitches count pixels, not bytes, because they are added to uint32_t pointers.
    for (int y = 0; y < h; ++y, s += sPitch, d += dPitch) {
        // The test keeps the hint inside the blit: with h = 5 only rows 3 and 4 are requested,
        // while rows 0 and 1 are drawn.
        if (y + kAhead < h) Ahead(d + static_cast<ptrdiff_t>(kAhead) * dPitch, n);
        RowAvx2(s, d, n, block);
    }
}

template <class Block>
QLLBY_AVX2 inline void RunsAvx2(const SoftBlitter::Run* runs, size_t count, const Block& block) {
    // Runs are blended in the order given, so where two of them share frame pixels the later one
    // blends over the earlier one's result.
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) Ahead(runs[i + kAhead].to, runs[i + kAhead].n);
        RowAvx2(runs[i].from, runs[i].to, runs[i].n, block);
    }
}

// Holds the tint already spread over the lanes, so that it is built once for a whole blit or list
// of runs and not again for each row.
template <BlendMode kBlend>
struct GeneralBlock {
    __m256i mod;
    bool opaque;
    template <class Load>
    QLLBY_AVX2 bool operator()(__m256i sp, const Load& load, __m256i& out) const {
        return GeneralBlockx8<kBlend>(sp, load, mod, opaque, out);
    }
};

template <BlendMode kBlend>
QLLBY_AVX2 inline GeneralBlock<kBlend> GeneralBlockFor(SoftBlitter::Tint t) {
    return {_mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b),
            t.a == 255};
}

template <BlendMode kBlend>
QLLBY_AVX2 void GeneralAvx2(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int n, int h, SoftBlitter::Tint t) {
    RowsAvx2(s, sPitch, d, dPitch, n, h, GeneralBlockFor<kBlend>(t));
}

template <BlendMode kBlend>
QLLBY_AVX2 void GeneralRunsAvx2(const SoftBlitter::Run* runs, size_t count, SoftBlitter::Tint t) {
    RunsAvx2(runs, count, GeneralBlockFor<kBlend>(t));
}

QLLBY_AVX2 inline __m256i PlainPairx8(__m256i s16, __m256i d16) {
    const __m256i a = AlphaOfx8(s16);
    const __m256i src = _mm256_srli_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a, Alpha255x8())), 8);
    const __m256i dst = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_xor_si256(a, _mm256_set1_epi16(255))), 8);
    return _mm256_add_epi16(src, dst);
}

template <class Load>
QLLBY_AVX2 inline bool PlainBlockx8(__m256i sp, const Load& load, __m256i& out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(sp, alphaBytes);
    const __m256i full = _mm256_cmpeq_epi32(alpha, alphaBytes);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    if (_mm256_movemask_epi8(clear) == -1) return false;
    if (_mm256_movemask_epi8(full) == -1) {
        out = sp;
        return true;
    }
    const __m256i dp = load();
    out = _mm256_packus_epi16(PlainPairx8(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero)),
                              PlainPairx8(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero)));
    // The shifted result is wrong by one for opaque and clear pixels, as in PlainAlphaWide. Each
    // mask lane is all ones or all zeros, so the bytewise choice takes whole pixels.
    out = _mm256_blendv_epi8(out, sp, full);
    out = _mm256_blendv_epi8(out, dp, clear);
    return true;
}

struct PlainBlock {
    template <class Load>
    QLLBY_AVX2 bool operator()(__m256i sp, const Load& load, __m256i& out) const {
        return PlainBlockx8(sp, load, out);
    }
};

// The tint goes unused, but the parameter is needed for the function to fit the Rows pointer type.
QLLBY_AVX2 void PlainAlphaAvx2(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int n, int h, SoftBlitter::Tint) {
    RowsAvx2(s, sPitch, d, dPitch, n, h, PlainBlock{});
}

// The static is set on the first call, so later blits pay only for reading a flag.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

using Rows = void (*)(const uint32_t*, int, uint32_t*, int, int, int, SoftBlitter::Tint);
using Runs = void (*)(const SoftBlitter::Run*, size_t, SoftBlitter::Tint);

// Turns a one-row routine into a Rows function. The offset is widened to ptrdiff_t before the
// multiplication, so a large y * pitch does not overflow int.
template <void (*kRow)(const uint32_t*, uint32_t*, int, SoftBlitter::Tint)>
void EachRow(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int n, int h, SoftBlitter::Tint t) {
    for (int y = 0; y < h; ++y) kRow(s + static_cast<ptrdiff_t>(y) * sPitch, d + static_cast<ptrdiff_t>(y) * dPitch, n, t);
}

template <void (*kRow)(const uint32_t*, uint32_t*, int)>
void EachPlainRow(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int n, int h, SoftBlitter::Tint) {
    for (int y = 0; y < h; ++y) kRow(s + static_cast<ptrdiff_t>(y) * sPitch, d + static_cast<ptrdiff_t>(y) * dPitch, n);
}

template <BlendMode kBlend>
Rows RowsFor(bool colour, bool alpha) {
#if defined(QLLBY_WIDE_BLITS)
    (void)colour;
    (void)alpha;
    // The two flags do not matter for the wide routines, which multiply by the full tint in any
    // case; SSE2 is settled at compile time and AVX2 when the program runs.
    return HasAvx2() ? GeneralAvx2<kBlend> : EachRow<GeneralWide<kBlend>>;
#elif defined(__SSE2__)
    (void)colour;
    (void)alpha;
    return EachRow<GeneralWide<kBlend>>;
#else
    // The scalar rows have a version for each pair of flags, so an untinted channel skips its
    // multiplication and division.
    if (colour) return alpha ? EachRow<General<true, true, kBlend>> : EachRow<General<true, false, kBlend>>;
    return alpha ? EachRow<General<false, true, kBlend>> : EachRow<General<false, false, kBlend>>;
#endif
}

template <BlendMode kBlend>
void EachRun(const SoftBlitter::Run* runs, size_t count, SoftBlitter::Tint t) {
    const Rows rows = RowsFor<kBlend>(true, true);
    // Each run is a blit of height 1, so the pitches never reach a second row and n serves for
    // both.
    for (size_t i = 0; i < count; ++i) rows(runs[i].from, runs[i].n, runs[i].to, runs[i].n, runs[i].n, 1, t);
}

template <BlendMode kBlend>
Runs RunsFor() {
#if defined(QLLBY_WIDE_BLITS)
    return HasAvx2() ? GeneralRunsAvx2<kBlend> : EachRun<kBlend>;
#else
    return EachRun<kBlend>;
#endif
}

Rows PlainRows() {
#if defined(QLLBY_WIDE_BLITS)
    return HasAvx2() ? PlainAlphaAvx2 : EachPlainRow<PlainAlphaWide>;
#elif defined(__SSE2__)
    return EachPlainRow<PlainAlphaWide>;
#else
    return EachPlainRow<PlainAlpha>;
#endif
}

Rows RowsFor(SoftBlitter::Tint tint, BlendMode blend) {
    // The AND is 255 only if all three channels are: 255, 254, 255 gives 254 and counts as a
    // colour tint.
    const bool colour = (tint.r & tint.g & tint.b) != 255;
    const bool alpha = tint.a != 255;
    switch (blend) {
        case BlendMode::Additive:
            return RowsFor<BlendMode::Additive>(colour, alpha);
        case BlendMode::Multiply:
            return RowsFor<BlendMode::Multiply>(colour, alpha);
        case BlendMode::Alpha:
            break;
    }
    return RowsFor<BlendMode::Alpha>(colour, alpha);
}

int Kind(SoftBlitter::Tint t, BlendMode blend) {
    const bool colour = (t.r & t.g & t.b) != 255;
    const bool alpha = t.a != 255;
    // Bit 0 is the colour flag, bit 1 the alpha flag, and the blend starts at bit 2: both tints
    // with blend value 1 give 1 + 2 + 4 = 7. Blend values must stay within 0 to 2 for the index to
    // fit the twelve verdicts.
    return (colour ? 1 : 0) | (alpha ? 2 : 0) | (static_cast<int>(blend) << 2);
}

// Every source alpha against pseudo-random colours and destinations, through SDL and through Blit.
bool Probe(SoftBlitter::Tint tint, BlendMode blend) {
    constexpr int w = 255, h = 16;  // odd, so the rows' tails are tried too
    std::vector<uint32_t> src(w * h), dst(w * h);
    // The fixed start gives every probe the same pixels, so a verdict is repeatable. It must not
    // be 0, because these shifts and XORs would then return 0 forever.
    uint32_t state = 0x9E3779B9u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Whole rows clear and opaque too, for the shortcuts over runs of them.
            const uint32_t a = y % 4 == 0 ? 255u : y % 4 == 1 ? 0u : static_cast<uint32_t>((x + y * 7) & 255);
            // A row of 255 pixels misses one alpha value, but the shift of 7 per row varies which:
            // row 2 starts at 14 and lacks 13, row 3 starts at 21 and lacks 20. Clear texels keep
            // random colours, which multiply does use.
            src[static_cast<size_t>(y * w + x)] = (a << 24) | (next() & 0xFFFFFFu);
            dst[static_cast<size_t>(y * w + x)] = next();
        }
    // Has to be copied before the SDL blit, since surface d works directly on dst's memory and
    // SDL's result replaces the starting pixels there.
    std::vector<uint32_t> ours = dst;
    // SDL takes the pitch in bytes, hence w * 4, while Blit below takes it in pixels. The surfaces
    // borrow the vectors' memory, and freeing them leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    bool same = false;
    if (s && d) {
        SDL_SetSurfaceBlendMode(s, SdlBlendMode(blend));
        SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(s, tint.a);
        if (SDL_BlitSurface(s, nullptr, d, nullptr) == 0) {
            // The top half in strips 1, 2, 3, ... pixels wide, for every way a row can end.
            for (int x = 0, k = 1; x < w; x += k++)
                SoftBlitter::Blit(src.data() + x, w, ours.data() + x, w, std::min(k, w - x), h / 2, tint, blend);
            // The strips above start at 0, 1, 3, 6 and so on, grow to 22 pixels, and end with one
            // cut to 2 at x = 253. This call adds full rows of 31 blocks of eight and 7 pixels
            // over.
            SoftBlitter::Blit(src.data() + w * (h / 2), w, ours.data() + w * (h / 2), w, w, h - h / 2, tint, blend);
            // A single differing byte, alpha included, fails the probe. A surface or blit that SDL
            // refuses leaves same false, so the kind counts as not matching.
            same = ours == dst;
        }
    }
    if (s) SDL_FreeSurface(s);
    if (d) SDL_FreeSurface(d);
    return same;
}

}  // namespace

void SoftBlitter::Blit(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, Tint tint,
                       BlendMode blend) {
    if (w <= 0 || h <= 0) return;
    // All four factors must be 255 and the blend must be alpha. A tint alpha of 254, or an
    // untinted additive copy, goes to the exact rows.
    const bool plain = blend == BlendMode::Alpha && (tint.r & tint.g & tint.b & tint.a) == 255;
    (plain ? PlainRows() : RowsFor(tint, blend))(src, srcPitch, dst, dstPitch, w, h, tint);
}

void SoftBlitter::BlendExact(const uint32_t* src, uint32_t* dst, int n, Tint tint, BlendMode blend) {
    if (n <= 0) return;
    // Goes past Blit's choice of the plain rows, so even an untinted alpha copy is divided by 255:
    // white over white at alpha 128 stays 255 and does not drop to 253.
    RowsFor(tint, blend)(src, n, dst, n, n, 1, tint);
}

void SoftBlitter::BlendRuns(std::span<const Run> runs, Tint tint, BlendMode blend) {
    // The lengths inside the runs are not looked at here, so each n must be 0 or more. Untinted
    // alpha runs use exact division, as in BlendExact.
    if (runs.empty()) return;
    switch (blend) {
        case BlendMode::Additive:
            return RunsFor<BlendMode::Additive>()(runs.data(), runs.size(), tint);
        case BlendMode::Multiply:
            return RunsFor<BlendMode::Multiply>()(runs.data(), runs.size(), tint);
        case BlendMode::Alpha:
            break;
    }
    RunsFor<BlendMode::Alpha>()(runs.data(), runs.size(), tint);
}

bool SoftBlitter::Matches(Tint tint, BlendMode blend) {
    // Two tints per kind, so a match on one value is no accident.
    static const std::array<bool, 12> verdicts = [] {
        std::array<bool, 12> out{};
        // The first call to Matches probes all twelve kinds, whichever was asked for, and later
        // calls only look up the answer.
        for (int kind = 0; kind < 12; ++kind) {
            const bool colour = kind & 1, alpha = kind & 2;
            const BlendMode blend = static_cast<BlendMode>(kind >> 2);
            bool ok = true;
            // The first tint has middling factors, the second sits at the edges with 255, 0 and an
            // alpha of 1, where rounding and clear results show up.
            for (const Tint base : {Tint{200, 97, 13, 150}, Tint{255, 254, 0, 1}}) {
                Tint t{};
                if (colour) t.r = base.r, t.g = base.g, t.b = base.b;
                if (alpha) t.a = base.a;
                // After one failure the && skips the remaining probe, as the kind is already ruled
                // out.
                ok = ok && Probe(t, blend);
            }
            if (!ok)
                Log::Warning("own blits ", colour ? "with" : "without", " a colour tint, ", alpha ? "with" : "without",
                             " an alpha tint, blend ", static_cast<int>(blend),
                             ": not SDL's bytes on this build; SDL draws such copies");
            out[static_cast<size_t>(kind)] = ok;
        }
        return out;
    }();
    // The answer is for the kind, not the exact tint, so two colour tints with the same blend and
    // alpha flag share it. It describes Blit's path, which for untinted alpha means the shift-by-8
    // rows.
    return verdicts[static_cast<size_t>(Kind(tint, blend))];
}

}  // namespace platform
