/*
 * Builds a texture from nothing but a label and a size. The label is hashed into a hue, box and
 * frame are written straight into the pixels, and SDL_ttf's rendering of the label is then blended
 * over them before Apply ends the edit. The text is optional: with no font file, a failing SDL_ttf
 * call or a box under 8 pixels, the caller still gets the plain box. Open fonts sit in one static
 * cache without a lock, so two threads must not draw labels at once.
 */
#include "platform/render/placeholder_art.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

// FNV-1a: the hue must not change between runs or standard libraries.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    // Read as unsigned, so UTF-8 bytes above 127 hash alike whether plain char is signed or not.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

const char* FontFile() {
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (auto* c : candidates) {
        std::error_code ec;
        // The error_code overload answers false for a path it cannot examine, where the other one
        // would throw.
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return nullptr;
}

TTF_Font* LabelFont(int size) {
    // A few sizes at most, kept open for the life of the process. Someone else (the UI) may shut
    // SDL_ttf down and up again: fonts of an earlier session are then dead and never used again.
    struct Cache {
        TTF_Font* fonts[64] = {};
        std::vector<TTF_Font*> retired;  // still referenced, so leak checks see them as held
    };
    static Cache cache;
    // The size is the array index, so 64 and above must be refused.
    if (size < 1 || size >= 64) return nullptr;
    if (!TTF_WasInit()) {
        for (auto*& f : cache.fonts)
            if (f) {
                cache.retired.push_back(f);
                f = nullptr;
            }
        if (TTF_Init() != 0) return nullptr;
    }
    if (!cache.fonts[size]) {
        const char* file = FontFile();
        if (!file) return nullptr;
        // A failed open leaves the slot null, so the next call tries again.
        cache.fonts[size] = TTF_OpenFont(file, size);
    }
    return cache.fonts[size];
}

void DrawLabel(Texture& t, const std::string& label, Color32 ink) {
    const int w = t.width(), h = t.height();
    if (label.empty() || w < 8 || h < 8) return;
    // A 128x64 box gives min(18, 16) = 16 points; a 16x16 box gives 2, raised to 6.
    int size = std::clamp(std::min(w / 7, h / 4), 6, 28);
    TTF_Font* font = LabelFont(size);
    if (!font) return;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* text =
        TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), white, static_cast<Uint32>(std::max(1, w - 6)));
    if (!text) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(text);
    if (!argb) return;
    const int x0 = (w - argb->w) / 2;
    const int y0 = (h - argb->h) / 2;  // rows from the top
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        // Surface rows run down and texture rows run up: with h 64 and y0 24, row 0 lands on 39.
        const int ty = h - 1 - (y0 + row);
        if (ty < 0 || ty >= h) continue;
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int tx = x0 + col;
            if (tx < 0 || tx >= w) continue;
            const uint32_t a = src[col] >> 24;
            if (a == 0) continue;
            Color32 d = t.GetPixel32(tx, ty);
            auto mix = [a](uint8_t under, uint8_t over) {
                // Adding 127 rounds to nearest: 20 over 200 at alpha 128 is 28087 / 255 = 110.
                return static_cast<uint8_t>((over * a + under * (255 - a) + 127) / 255);
            };
            t.SetPixel32(tx, ty, Color32{mix(d.r, ink.r), mix(d.g, ink.g), mix(d.b, ink.b), 255});
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

Color PlaceholderArt::ColorFor(std::string_view name) {
    const uint32_t h = Hash(name);
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    // Other hash bits than the hue's low end pick a saturation from 0.45 to 0.64.
    const float sat = 0.45f + static_cast<float>((h >> 9) % 20u) / 100.0f;
    return Color::HSVToRGB(hue, sat, 0.9f, false);
}

std::shared_ptr<Texture> PlaceholderArt::Make(const std::string& label, int width, int height) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    auto t = std::make_shared<Texture>(width, height, label + " (placeholder)");
    const Color fill = ColorFor(label);
    const Color32 body(fill);
    const Color32 frame(FrameColor(fill));
    // The frame is a 32nd of the shorter side, at least one pixel: 2 for 256x64.
    const int edge = std::max(1, std::min(width, height) / 32);
    auto px = t->pixelData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onFrame = x < edge || y < edge || x >= width - edge || y >= height - edge;
            px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = onFrame ? frame : body;
        }
    DrawLabel(*t, label, Color32{20, 20, 20, 255});
    t->Apply();
    return t;
}

}  // namespace platform
