// Downloaded packs as play code reads them through the pack store: templates and sprites by name
// from one pack and from all, and every asset of a pack.
#include <cstdint>
#include <vector>

#include "app/packs/asset_bundle_storage.h"
#include "fuzz/fuzz_support.h"
#include "platform/data/template.h"
#include "platform/packs/content_pack.h"
#include "platform/render/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    platform::PackLimits limits;
    limits.maxTemplateBytes = limits.maxImageBytes = limits.maxOtherBytes = 1u << 20;
    limits.maxTotalBytes = 4u << 20;
    auto pack = platform::ContentPack::FromBytes(std::vector<uint8_t>(data, data + size), "shop", limits);
    if (!pack) return 0;
    auto store = AssetBundleStorage::Make(false);
    store->AddBundleData("shop", pack);
    (void)store->LoadAllBundleFromKey<platform::Template>("shop");
    (void)store->LoadAllBundleFromKey<platform::Sprite>("shop");
    for (const std::string& name : pack->GetAllAssetNames()) {
        (void)store->LoadBundleItemOf<platform::Template>("shop", name);
        (void)store->LoadBundleItem<platform::Sprite>(name);
    }
    (void)store->LoadBundleItem<platform::Sprite>(
        std::vector<std::string>{"NavigationGroup", "", "sprites/shop_sign", "Sprites/Shop/shop_sign"});
    pack->Unload();
    return 0;
}
