/*
 * Finds and stores packs by lower-cased name, and tracks the shared store without owning it.
 * Lookups and adds both pass names through Key, so they agree on case. Entries stay in a plain
 * list, whose order is also the search order of LoadBundleItem.
 */
#include "app/packs/asset_bundle_storage.h"

namespace {
std::weak_ptr<AssetBundleStorage> g_instance;
}

std::shared_ptr<AssetBundleStorage> AssetBundleStorage::Make(bool replace) {
    std::shared_ptr<AssetBundleStorage> store(new AssetBundleStorage());
    if (replace || g_instance.expired()) g_instance = store;
    return store;
}

std::shared_ptr<AssetBundleStorage> AssetBundleStorage::Instance() { return g_instance.lock(); }

std::string AssetBundleStorage::Key(std::string_view key) {
    std::string k(key);
    // Changes ASCII letters only: "Menu_UI" becomes "menu_ui", other bytes stay.
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

bool AssetBundleStorage::HasBundle(std::string_view key) const { return GetBundle(key) != nullptr; }

std::shared_ptr<platform::ContentPack> AssetBundleStorage::GetBundle(std::string_view key) const {
    if (!Bundles) return nullptr;
    const std::string k = Key(key);
    for (const auto& [name, pack] : *Bundles)
        if (name == k) return pack;
    return nullptr;
}

bool AssetBundleStorage::AddBundleData(std::string_view key, std::shared_ptr<platform::ContentPack> bundle) {
    // The list is made even when bundle is null; loads by a list of paths then return nulls
    // instead of nullopt.
    if (!Bundles) Bundles.emplace();
    if (!bundle) return false;
    for (const auto& [name, pack] : *Bundles)
        if (pack == bundle) return false;
    const std::string k = Key(key);
    for (auto& [name, pack] : *Bundles) {
        if (name == k) {
            // Replacing in place keeps the pack's position, and with it its rank when two packs
            // hold the same path.
            pack = std::move(bundle);
            return true;
        }
    }
    Bundles->emplace_back(k, std::move(bundle));
    return true;
}
