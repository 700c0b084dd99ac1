// Manifests from the server and from the device: the comparison that offers updates, the hash
// read that decides what is cached and deleted, the size that bounds a pack's download, and the
// cache check over them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/packs/asset_bundle_cache.h"
#include "app/packs/asset_bundle_manifest.h"
#include "app/packs/manifest_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/file_system.h"
#include "platform/resources/pack_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz_support::QuietHeadless();
        const auto dir = std::filesystem::temp_directory_path() / "qllby-fuzz-manifest";
        std::filesystem::create_directories(dir);
        platform::FileSystem::SetPersistentDataPath(dir.string());
        return true;
    }();
    (void)ready;
    // Device copy, then a NUL, then the server's text.
    const std::string_view all = fuzz_support::Text(data, size);
    const size_t cut = all.find('\0');
    const std::string local(all.substr(0, cut));
    const std::string server(cut == std::string_view::npos ? all : all.substr(cut + 1));

    AssetBundleManifest manifest("https://packs.example/Android/", "manifest", 9);
    manifest.Manifest = {ManifestData(local, server, 9), ManifestData(std::nullopt, server, 9),
                         ManifestData(local, std::nullopt, 9)};
    const std::vector<std::string> names = {"shop", "beach", "lake"};
    (void)manifest.CompareManifest();
    for (const std::string& text : manifest.UsedManifest)
        if (const auto bytes = platform::PackManifest::ReadSize(text); bytes && *bytes == 0) __builtin_trap();
    manifest.SetObsolate(names);
    AssetBundleCache cache("https://packs.example/Android/");
    cache.CheckCache(manifest.UsedManifest, names);
    // Nothing is cached in the fuzz folder, so removal only reads and logs.
    manifest.RemoveAllObsolate();
    return 0;
}
