#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <set>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/resources/resources.h"

typedef struct zip zip_t;

namespace platform {

class Template;
class Sprite;
class Texture;

// Bounds a pack must keep before anything in it is read: a zip bomb (huge declared sizes,
// thousands of entries, an entry inflating past its declared size) is refused, not unpacked.
// Each kind of entry has its own cap, far above what real content needs (the largest authored
// template is some 50 KB, a sprite's settings under 100 bytes), so that parsing or decoding what
// an accepted pack holds costs at most a small multiple of these figures.
struct PackLimits {
    size_t maxEntries = 4096;
    uint64_t maxTemplateBytes = 4ull << 20;
    uint64_t maxMetaBytes = 64ull << 10;
    uint64_t maxImageBytes = 16ull << 20;  // as a downloaded image
    uint64_t maxOtherBytes = 16ull << 20;  // carried, never read
    uint64_t maxTotalBytes = 256ull << 20;
    // Nesting of a template's JSON: scene files nest by recursion, so this bounds the stack.
    size_t maxTemplateDepth = 64;
    size_t maxMetaDepth = 16;
};

// A content pack: a zip archive held in memory whose entries are templates ("<key>.json"),
// images ("<key>.png" / ".jpg", with an optional "<key>.meta.json" of sprite settings) and
// anything else, which is carried but not loadable. Entry names are only lookup keys: lower-cased,
// '\\' read as '/', never turned into paths on disk. Loaded assets are cached per key and shared.
// While one of its templates is built, the assets the template names (sprites, textures, placed
// templates) come from the pack when it has them and from the built-in resources otherwise.
class ContentPack : public Asset {
public:
    // Null, with a warning naming the pack, for bytes that are not a zip or break the limits, or
    // whose templates or sprite settings are not JSON within the nesting bound: a pack is read
    // whole before it is accepted, so nothing refused later can have reached the cache.
    static std::shared_ptr<ContentPack> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                  const PackLimits& limits = {});
    ~ContentPack() override;
    std::string_view TypeName() const override { return "ContentPack"; }

    // The archive as it was opened (empty after Unload).
    const std::vector<uint8_t>& archiveBytes() const { return bytes_; }

    // Keys of the loadable assets (without extension), in the archive's stored order.
    const std::vector<std::string>& GetAllAssetNames() const { return names_; }
    // A key, or a last key segment ("oven" finds "sprites/props/oven"), in any letter case, with
    // or without its extension.
    bool Contains(std::string_view name) const;

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        if constexpr (std::is_same_v<T, Template>)
            return LoadTemplate(name);
        else if constexpr (std::is_same_v<T, Sprite>)
            return LoadSprite(name);
        else if constexpr (std::is_same_v<T, Texture>)
            return LoadTexture(name);
        else
            static_assert(!sizeof(T), "packs hold templates, sprites and textures");
    }
    std::shared_ptr<Template> LoadTemplate(std::string_view name);
    std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    std::shared_ptr<Texture> LoadTexture(std::string_view name);
    // LoadAsset by type: null for a type no pack holds.
    std::shared_ptr<Object> LoadAsset(std::type_index type, std::string_view name);

    // Closes the archive and drops the cached assets (those handed out stay alive with their
    // holders). Later loads give null.
    void Unload();
    bool isLoaded() const { return zip_ != nullptr; }

    // Lower-case, '\\' as '/', no leading '/'.
    static std::string KeyOf(std::string_view entryName);

private:
    enum class Kind { Template, Image, Meta, Other };
    struct Entry {
        uint64_t index;
        uint64_t size;
        Kind kind;
    };
    ContentPack() = default;
    const std::string* Find(std::string_view name) const;
    std::optional<std::vector<uint8_t>> Read(const Entry& e) const;
    uint64_t CapOf(Kind kind) const;
    bool CheckText(const std::string& key, const Entry& e) const;

    std::vector<uint8_t> bytes_;
    zip_t* zip_ = nullptr;
    PackLimits limits_;
    std::vector<std::string> names_;
    std::map<std::string, Entry, std::less<>> assets_;  // key without extension
    std::map<std::string, Entry, std::less<>> metas_;
    std::map<std::string, std::shared_ptr<Object>, std::less<>> loaded_;
    std::set<std::string, std::less<>> building_;  // templates being built on this call chain
};

}  // namespace platform
