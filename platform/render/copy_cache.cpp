/*
 * Keeps tinted and stretched copies of textures so that repeated draws can reuse them. Tinted,
 * Stretched and StretchedPixels each build a key and a callback that makes the copy; Find looks
 * the key up and decides whether to reuse, wait, rebuild or refuse. The entries share one budget,
 * counted in texels_, which has to go down when a copy is freed. A null result means there is no
 * copy for now, and the caller must do without it. Sweep drops entries that have gone unasked for
 * too long or whose texture is gone.
 */
#include "platform/render/copy_cache.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/render/texture.h"

namespace platform {

namespace {

// 32 MiB of copies at most; past that, draws go as they would without the cache.
constexpr size_t kMaxTexels = size_t{8} << 20;

// The texture as SDL holds it: ARGB, top row first.
struct Rows {
    std::vector<uint32_t> pixels;
    SDL_Surface* surface = nullptr;
    explicit Rows(const Texture& t) : pixels(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height())) {
        const int w = t.width(), h = t.height();
        auto px = t.pixelData();
        for (int y = 0; y < h; ++y) {
            // Texture rows start at the bottom and SDL's at the top, so with h = 4 row 0 is filled
            // from row 3.
            const Color32* src = px.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
            uint32_t* dst = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = 0; x < w; ++x)
                dst[x] = (uint32_t{src[x].a} << 24) | (uint32_t{src[x].r} << 16) | (uint32_t{src[x].g} << 8) |
                         uint32_t{src[x].b};
        }
        // SDL does not copy the pixels here, so the surface must not outlive the vector; the
        // destructor body frees it before the members go.
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    ~Rows() {
        if (surface) SDL_FreeSurface(surface);
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
};

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* s, SDL_ScaleMode mode) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    SDL_SetTextureScaleMode(t, mode);
    return t;
}

}  // namespace

// Destroys textures too, so their renderer must still exist at this point.
CopyCache::~CopyCache() { Clear(true); }

// Leaves texels_ and e.texels alone; the caller settles the budget.
void CopyCache::Free(Entry& e) {
    if (e.texture || e.surface) ++generation_;
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

void CopyCache::Clear(bool destroy) {
    for (auto& [key, e] : entries_) {
        // Surfaces belong to no renderer, so Free still releases those.
        if (!destroy) e.texture = nullptr;  // gone with its renderer
        Free(e);
    }
    entries_.clear();
    texels_ = 0;
}

size_t CopyCache::size() const {
    size_t n = 0;
    for (auto& [key, e] : entries_) n += e.texture != nullptr || e.surface != nullptr;
    return n;
}

// A copy is made at the second request at the earliest. Asked first in frame 10, the entry is only
// noted; asked again in frame 11 the copy is built, but if the next request comes in frame 12 the
// wait starts over. This keeps one-off tints and sizes from filling the cache.
template <class Make>
CopyCache::Entry* CopyCache::Find(const Key& key, const Texture& texture, size_t texels, uint64_t frame, Make make) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    const uint64_t previous = e.lastAsked;
    e.lastAsked = frame;
    if (added) {
        e.owner = Ref<Object>(const_cast<Texture*>(&texture));
        return nullptr;
    }
    const bool held = e.texture || e.surface;
    if (held && e.version == texture.version()) return &e;
    if (!held && previous + 1 < frame) return nullptr;  // not asked for in the frame before
    if (held) {
        // Giving the old texels back first lets a same-sized rebuild fit the budget, and leaves a
        // failed one as an empty entry that costs nothing.
        Free(e);
        texels_ -= e.texels;
        e.texels = 0;
    }
    // The entry stays, so later requests can try again once room has been made.
    if (texels_ + texels > kMaxTexels) return nullptr;
    if (!make(e)) return nullptr;
    e.version = texture.version();
    e.texels = texels;
    texels_ += texels;
    return &e;
}

SDL_Texture* CopyCache::Tinted(SDL_Renderer* renderer, const Texture& texture, Tint tint, uint64_t frame) {
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return nullptr;
    // The third field is 0 here, which no stretched copy has, as its width and height are at least
    // 1.
    const Key key{texture.GetInstanceID(),
                  (uint64_t{tint.r} << 24) | (uint64_t{tint.g} << 16) | (uint64_t{tint.b} << 8) | uint64_t{tint.a}, 0};
    Entry* e = Find(key, texture, static_cast<size_t>(w) * static_cast<size_t>(h), frame, [&](Entry& made) {
        Rows from(texture);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* out = nullptr;
        if (from.surface && to) {
            // SDL's own modulation, so the texels are bit for bit those it would blend.
            SDL_SetSurfaceBlendMode(from.surface, SDL_BLENDMODE_NONE);
            SDL_SetSurfaceColorMod(from.surface, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(from.surface, tint.a);
            if (SDL_BlitSurface(from.surface, nullptr, to, nullptr) == 0)
                out = Upload(renderer, to, SDL_ScaleModeNearest);
        }
        if (to) SDL_FreeSurface(to);
        made.texture = out;
        return out != nullptr;
    });
    return e ? e->texture : nullptr;
}

SDL_Texture* CopyCache::Stretched(SDL_Renderer* renderer, const Texture& texture, Area source, int w, int h,
                                  uint64_t frame) {
    if (w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0 || w > 0xFFFF || h > 0xFFFF) return nullptr;
    auto pack = [](int a, int b, int c, int d) {
        return (uint64_t{static_cast<uint16_t>(a)} << 48) | (uint64_t{static_cast<uint16_t>(b)} << 32) |
               (uint64_t{static_cast<uint16_t>(c)} << 16) | uint64_t{static_cast<uint16_t>(d)};
    };
    const Key key{texture.GetInstanceID(), pack(source.x, source.y, source.w, source.h), pack(0, 0, w, h) | 1u << 31};
    Entry* e = Find(key, texture, static_cast<size_t>(w) * static_cast<size_t>(h), frame, [&](Entry& made) {
        Rows from(texture);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The rows are top first by now, so source.y counts from the top of the image.
        SDL_Rect src{source.x, source.y, source.w, source.h}, dst{0, 0, w, h};
        if (from.surface && to && SDL_SoftStretchLinear(from.surface, &src, to, &dst) == 0)
            made.texture = Upload(renderer, to, SDL_ScaleModeLinear);
        if (to) SDL_FreeSurface(to);
        return made.texture != nullptr;
    });
    return e ? e->texture : nullptr;
}

// Stretches rows supplied by the caller, which must hold the texture's pixels as ARGB8888, the
// target's format, since the stretch does not convert. The cache owns the returned surface.
SDL_Surface* CopyCache::StretchedPixels(SDL_Surface* rows, const Texture& texture, Area source, int w, int h,
                                        uint64_t frame, uint64_t** asked) {
    if (!rows || w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0 || w > 0xFFFF || h > 0xFFFF) return nullptr;
    auto pack = [](int a, int b, int c, int d) {
        return (uint64_t{static_cast<uint16_t>(a)} << 48) | (uint64_t{static_cast<uint16_t>(b)} << 32) |
               (uint64_t{static_cast<uint16_t>(c)} << 16) | uint64_t{static_cast<uint16_t>(d)};
    };
    const Key key{texture.GetInstanceID(), pack(source.x, source.y, source.w, source.h), pack(2, 0, w, h)};  // apart from the texture copies
    Entry* e = Find(key, texture, static_cast<size_t>(w) * static_cast<size_t>(h), frame, [&](Entry& made) {
        made.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect src{source.x, source.y, source.w, source.h}, dst{0, 0, w, h};
        if (made.surface && SDL_SoftStretchLinear(rows, &src, made.surface, &dst) != 0) {
            SDL_FreeSurface(made.surface);
            made.surface = nullptr;
        }
        return made.surface != nullptr;
    });
    // Writing a later frame through this pointer keeps the entry from Sweep without another
    // lookup; it is valid only while the entry exists.
    if (e && asked) *asked = &e->lastAsked;
    return e ? e->surface : nullptr;
}

// With keepFrames 60, an entry last asked for in frame 100 stays through frame 160 and goes in
// 161. Entries that hold no copy are dropped by the same rule.
void CopyCache::Sweep(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.owner || e.lastAsked + keepFrames < frame) {
            Free(e);
            texels_ -= e.texels;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
