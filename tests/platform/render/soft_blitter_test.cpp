// SoftBlitter's copies against SDL_BlitSurface of the same pixels: every byte alike, for each
// kind of tint and blend the renderer hands it.
#include "platform/render/soft_blitter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

SDL_BlendMode ToSdl(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                    : b == BlendMode::Multiply ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_BLEND;
}

// Rows of clear, of opaque and of mixed texels (each alpha clear, opaque or anything), so that the
// blitter's shortcuts for whole runs and the general arithmetic all take part.
std::vector<uint32_t> Texels(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = rng() & 255;
            if (y % 4 == 0) a = 0;
            if (y % 4 == 1) a = 255;
            if (y % 4 == 2 && rng() % 3 == 0) a = rng() % 2 ? 0 : 255;
            px[static_cast<size_t>(y * w + x)] = (a << 24) | (rng() & 0xFFFFFFu);
        }
    return px;
}

struct Case {
    const char* what;
    SoftBlitter::Tint tint;
    BlendMode blend;
};

const Case kCases[] = {
    {"alpha, untinted", {255, 255, 255, 255}, BlendMode::Alpha},
    {"alpha, colour", {200, 97, 13, 255}, BlendMode::Alpha},
    {"alpha, alpha only", {255, 255, 255, 90}, BlendMode::Alpha},
    {"alpha, colour and alpha", {31, 255, 128, 200}, BlendMode::Alpha},
    {"alpha, one channel off white", {255, 254, 255, 255}, BlendMode::Alpha},
    {"alpha, black and clear", {0, 0, 0, 0}, BlendMode::Alpha},
    {"additive, untinted", {255, 255, 255, 255}, BlendMode::Additive},
    {"additive, colour and alpha", {90, 180, 250, 140}, BlendMode::Additive},
    {"multiply, untinted", {255, 255, 255, 255}, BlendMode::Multiply},
    {"multiply, colour and alpha", {120, 40, 255, 30}, BlendMode::Multiply},
};

TEST(SoftBlitterTest, CopiesMatchSdlBlitsByteForByte) {
    constexpr int sw = 41, sh = 23, dw = 64, dh = 40;
    // An odd width (the rows' tails) taken from inside both pitches.
    const SDL_Rect from{3, 2, 29, 17};
    uint32_t seed = 1;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto src = Texels(sw, sh, seed++);
        auto sdl = Texels(dw, dh, seed++);
        auto ours = sdl;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s && d);
        SDL_SetSurfaceBlendMode(s, ToSdl(c.blend));
        SDL_SetSurfaceColorMod(s, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(s, c.tint.a);
        SDL_Rect to{5, 7, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(s, &from, d, &to), 0);
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);

        SoftBlitter::Blit(src.data() + from.y * sw + from.x, sw, ours.data() + 7 * dw + 5, dw, from.w, from.h, c.tint,
                          c.blend);
        int differing = 0;
        std::string first;
        for (size_t i = 0; i < ours.size(); ++i)
            if (ours[i] != sdl[i] && differing++ == 0)
                first = "pixel " + std::to_string(i) + ": ours " + std::to_string(ours[i]) + ", SDL's " +
                        std::to_string(sdl[i]);
        EXPECT_EQ(differing, 0) << first;
        // The renderer's own check agrees, so it really leaves these copies to the blitter.
        EXPECT_TRUE(SoftBlitter::Matches(c.tint, c.blend));
    }
}

// Every row width from 1 to 40 (rows shorter than a block, rows ending part-way into one), each
// row carrying every alpha value, for every kind of copy, from the same frame pixels.
TEST(SoftBlitterTest, EveryRowWidthAndAlphaMatchesSdl) {
    std::mt19937 rng(77);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        for (int w = 1; w <= 40; ++w) {
            const int h = (256 + w - 1) / w + 1;
            std::vector<uint32_t> src(static_cast<size_t>(w * h)), sdl(static_cast<size_t>(w * h));
            for (int i = 0; i < w * h; ++i) {
                src[static_cast<size_t>(i)] = (static_cast<uint32_t>(i & 255) << 24) | (rng() & 0xFFFFFFu);
                sdl[static_cast<size_t>(i)] = rng();
            }
            // The last row clear and opaque by halves, for the whole-block shortcuts.
            for (int x = 0; x < w; ++x) src[static_cast<size_t>((h - 1) * w + x)] &= x < w / 2 ? 0x00FFFFFFu : 0xFFFFFFFFu;
            for (int x = w / 2; x < w; ++x) src[static_cast<size_t>((h - 1) * w + x)] |= 0xFF000000u;
            auto ours = sdl;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(s && d);
            SDL_SetSurfaceBlendMode(s, ToSdl(c.blend));
            SDL_SetSurfaceColorMod(s, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetSurfaceAlphaMod(s, c.tint.a);
            ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0);
            SDL_FreeSurface(s);
            SDL_FreeSurface(d);
            SoftBlitter::Blit(src.data(), w, ours.data(), w, w, h, c.tint, c.blend);
            int differing = 0;
            for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != sdl[i];
            EXPECT_EQ(differing, 0) << "width " << w;
        }
    }
}

}  // namespace
