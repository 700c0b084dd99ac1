/*
 * Builds sprites from a texture and optional JSON metadata, with drawn placeholder art where the
 * image is missing. The registered loader reads both for a path and hands them to Create, or goes
 * to Placeholder when only the metadata exists. The field loader tries that route first and falls
 * back to Placeholder only for a read that has a holder. Placeholders are shared through one map
 * of weak references.
 */
#include "platform/render/sprite.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/fields.h"
#include "platform/render/placeholder_art.h"

namespace platform {

namespace {

// Holds the defaults a sprite keeps when an entry is absent or rejected.
struct Meta {
    bool found = false;
    bool hasRect = false;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    bool point = false;
};

// Accepts only an array of exactly n numbers. A failure part way leaves earlier elements already
// written to out, so callers copy from it only after true.
bool ReadNumbers(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

Meta ReadMeta(const std::string& path) {
    Meta m;
    if (!Resources::FindFile(path + ".meta", {".json"})) return m;
    auto j = Resources::LoadJson(path + ".meta");
    if (!j || !j->is_object()) return m;
    m.found = true;
    float f[4];
    if (auto it = j->find("rect"); it != j->end()) {
        // A rejected rect leaves hasRect false, so the loader falls back to the whole texture.
        if (ReadNumbers(*it, f, 4) && f[2] > 0 && f[3] > 0) {
            m.rect = Rect{f[0], f[1], f[2], f[3]};
            m.hasRect = true;
        } else {
            Log::Warning(path, ".meta: bad rect ", it->dump());
        }
    }
    if (auto it = j->find("pivot"); it != j->end()) {
        if (ReadNumbers(*it, f, 2))
            m.pivot = Vector2{f[0], f[1]};
        else
            Log::Warning(path, ".meta: bad pivot ", it->dump());
    }
    if (auto it = j->find("pixelsPerUnit"); it != j->end()) {
        if (it->is_number() && it->get<float>() > 0)
            m.ppu = it->get<float>();
        else
            Log::Warning(path, ".meta: bad pixelsPerUnit ", it->dump());
    }
    if (auto it = j->find("border"); it != j->end()) {
        if (ReadNumbers(*it, f, 4))
            m.border = Vector4{f[0], f[1], f[2], f[3]};
        else
            Log::Warning(path, ".meta: bad border ", it->dump());
    }
    // Anything but the string "Point" leaves point false, without a warning.
    if (auto it = j->find("filterMode"); it != j->end()) m.point = it->is_string() && it->get<std::string>() == "Point";
    return m;
}

// The weak references let a placeholder die with its last user. Its key stays in the map until the
// path is asked for again.
std::map<std::string, std::weak_ptr<Sprite>>& Placeholders() {
    static std::map<std::string, std::weak_ptr<Sprite>> m;
    return m;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->SetName(texture->name());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN all become 100, as bounds() divides by this.
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& path) {
    auto clean = Resources::CheckPath(path);
    if (!clean) return nullptr;
    auto& cache = Placeholders();
    if (auto it = cache.find(*clean); it != cache.end())
        if (auto s = it->second.lock()) return s;
    // Reached for a new path or an expired entry. Only the rect's size counts here: 64 x 32 gives
    // art of that size, and no rect gives 128 x 128.
    Meta meta = ReadMeta(*clean);
    const int w = meta.hasRect ? static_cast<int>(meta.rect.width) : 128;
    const int h = meta.hasRect ? static_cast<int>(meta.rect.height) : 128;
    const std::string name = Resources::NameOf(*clean);
    auto s = Create(PlaceholderArt::Make(name, w, h), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                    meta.pivot, meta.ppu);
    // Create named the sprite after its texture, so the path's own name is set afterwards.
    s->SetName(name);
    s->SetResourcePath(*clean);
    s->placeholder_ = true;
    cache[*clean] = s;
    return s;
}

// The centre is offset from the pivot. For 200 x 100 pixels at 100 per unit with pivot (0, 0), the
// size is 2 x 1 and the centre (1, 0.5).
Bounds Sprite::bounds() const {
    const Vector2 size{rect_.width / ppu_, rect_.height / ppu_};
    const Vector2 centre{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
    return Bounds(Vector3{centre.x, centre.y, 0}, Vector3{size.x, size.y, 0});
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const std::string& path, Fields& fields) {
    if (auto s = Resources::Load<Sprite>(path)) return s;
    // Authored data (a scene or template node holds the field): the sprite is declared.
    if (fields.mode() == Fields::Mode::Read && fields.holder()) return Sprite::Placeholder(path);
    return nullptr;
}

namespace {
// Initialising this constant is what registers the loader; its value is not read.
[[maybe_unused]] const bool kSpriteLoader = [] {
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        auto texture = Resources::Load<Texture>(path);
        Meta meta = ReadMeta(path);
        if (!texture) return meta.found ? Sprite::Placeholder(path) : nullptr;
        // The filter is a setting of the texture, not the sprite. Without "Point" the texture
        // keeps the mode it has.
        if (meta.point) texture->SetFilterMode(FilterMode::Point);
        Rect rect = meta.hasRect
                        ? meta.rect
                        : Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        auto s = Sprite::Create(texture, rect, meta.pivot, meta.ppu, meta.border);
        s->SetName(Resources::NameOf(path));
        return s;
    });
    return true;
}();
}  // namespace

}  // namespace platform
