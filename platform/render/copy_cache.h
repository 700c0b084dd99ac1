#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/core/object.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Texture;

// Prepared copies of textures for SDL's software renderer, which spends most of a sprite's cost
// re-deriving the same texels every frame. Each copy holds exactly what SDL would derive itself
// (SDL makes them), so drawing the copy gives the same pixels as drawing the original:
// - a tinted copy (point-filtered textures): the texels after SDL's colour and alpha modulation,
//   drawn scaled without modulation, since SDL modulates scaled point copies before blending;
// - a stretched copy (bilinear textures): the rectangle after SDL's bilinear stretch to the size
//   drawn, drawn unscaled, tint and all. SDL stretches bilinear copies first and modulates the
//   result, so a pre-tinted copy could not match; the stretch is the larger share anyway.
// Which draws may use which copy is the renderer's business. Where the renderer blends copies
// itself, a stretched copy is kept as plain pixels (an SDL surface) instead of a texture.
//
// Only what lasts is worth a copy: one is made when it is asked for again in the same or the next
// drawn frame, so a tween that changes a colour or a size every frame keeps drawing the original.
// Copies not asked for lately, or of textures that are gone, are dropped by Sweep.
class CopyCache {
public:
    struct Tint {
        uint8_t r, g, b, a;
    };
    struct Area {
        int x, y, w, h;
    };

    CopyCache() = default;
    ~CopyCache();
    CopyCache(const CopyCache&) = delete;
    CopyCache& operator=(const CopyCache&) = delete;

    // Null while there is no copy (yet): draw the original then. `frame` counts drawn frames.
    SDL_Texture* Tinted(SDL_Renderer* renderer, const Texture& texture, Tint tint, uint64_t frame);
    // `source` in SDL rows (top first), stretched to w x h.
    SDL_Texture* Stretched(SDL_Renderer* renderer, const Texture& texture, Area source, int w, int h,
                           uint64_t frame);
    // The same as pixels, from `rows`: the texture as SDL holds it (ARGB8888, top row first).
    // `asked`, when given, learns where the copy's last use is noted, for a caller that draws it
    // again without asking; valid while generation() stays.
    SDL_Surface* StretchedPixels(SDL_Surface* rows, const Texture& texture, Area source, int w, int h, uint64_t frame,
                                 uint64_t** asked = nullptr);
    // Drops copies of destroyed textures and those not asked for after `frame - keepFrames`.
    void Sweep(uint64_t frame, uint64_t keepFrames);
    // destroy = false when the SDL renderer that made the copies is already gone.
    void Clear(bool destroy);
    size_t size() const;
    // Changes whenever a copy is freed or remade, so pointers handed out before may be stale.
    uint64_t generation() const { return generation_; }

private:
    struct Key {
        uint64_t texture;
        uint64_t a;  // the tint, or the source rectangle
        uint64_t b;  // 0, or the stretched size
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.texture * 0x9E3779B97F4A7C15ull ^ k.a * 0xC2B2AE3D27D4EB4Full ^ k.b);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        uint64_t version = 0;
        uint64_t lastAsked = 0;
        size_t texels = 0;
        Ref<Object> owner;
    };
    // Null until the copy is asked for twice in a row; `make` fills the entry's texture or surface.
    template <class Make>
    Entry* Find(const Key& key, const Texture& texture, size_t texels, uint64_t frame, Make make);
    void Free(Entry& e);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t texels_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace platform
