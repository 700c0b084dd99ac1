#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/packs/content_pack.h"

// The packs received during the app run, by pack name (compared lower-cased), in the order they
// were added. Play code loads templates and sprites from it by name; nothing ever empties it.
class AssetBundleStorage {
public:
    // The store becomes the shared instance when there is none yet or when replace is set.
    static std::shared_ptr<AssetBundleStorage> Make(bool replace);
    // The shared instance while someone holds it, else null.
    static std::shared_ptr<AssetBundleStorage> Instance();

    bool HasBundle(std::string_view key) const;
    // False when that very pack is already stored (under any name); otherwise stores it, in place
    // of a pack already stored under the name (a newer version replaces the old one).
    bool AddBundleData(std::string_view key, std::shared_ptr<platform::ContentPack> bundle);
    std::shared_ptr<platform::ContentPack> GetBundle(std::string_view key) const;

    template <class T>
    std::shared_ptr<T> LoadBundleItemOf(std::string_view key, std::string_view path) const {
        auto pack = GetBundle(key);
        if (!pack || path.empty()) return nullptr;
        return pack->template LoadAsset<T>(path);
    }
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadBundleItemOf(std::string_view key,
                                                                    const std::vector<std::string>& paths) const {
        if (!Bundles) return std::nullopt;
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& p : paths) out.push_back(LoadBundleItemOf<T>(key, p));
        return out;
    }
    template <class T>
    std::shared_ptr<T> LoadBundleItem(std::string_view path) const {
        if (!Bundles || path.empty()) return nullptr;
        for (const auto& [name, pack] : *Bundles)
            if (auto asset = pack->template LoadAsset<T>(path)) return asset;
        return nullptr;
    }
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadBundleItem(const std::vector<std::string>& paths) const {
        if (!Bundles) return std::nullopt;
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& p : paths) out.push_back(LoadBundleItem<T>(p));
        return out;
    }
    // Every asset of that kind in the pack, in the pack's order of asset names.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAllBundleFromKey(std::string_view key) const {
        auto pack = GetBundle(key);
        if (!pack) return std::nullopt;
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& name : pack->GetAllAssetNames())
            if (auto asset = pack->template LoadAsset<T>(name)) out.push_back(std::move(asset));
        return out;
    }

    using Entry = std::pair<std::string, std::shared_ptr<platform::ContentPack>>;
    // Absent until the first add.
    std::optional<std::vector<Entry>> Bundles;

private:
    AssetBundleStorage() = default;
    static std::string Key(std::string_view key);
};
