// The version file as the content server (or a tampered device copy) hands it over, and the
// names and addresses the downloader builds from it.
#include <cstdint>
#include <string>

#include "app/packs/asset_bundle_manifest.h"
#include "app/packs/asset_bundle_version.h"
#include "app/packs/pack_paths.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    const std::string text(fuzz_support::Text(data, size));
    (void)PackPaths::DataFile(text);
    (void)PackPaths::IsAllowedServer(text);
    auto model = AssetBundleVersion::Parse(text);
    if (!model) return 0;
    for (const PlatformVersionData& platform : model->m_platformVersion) {
        AssetBundleVersion version("https://packs.example/", platform.m_targetPlatform);
        version.VersionData = platform.m_bundleDatas;
        version.m_format = model->m_format.substr(0, 256);
        for (const BundleVersionData& pack : platform.m_bundleDatas) {
            const std::string name = pack.m_bundleName.substr(0, 256);
            (void)AssetBundleManifest::AddressOf("https://packs.example/Android/", &version, "", "", name);
            (void)pack.GetFolder();
            (void)pack.GetSuffix();
        }
    }
    return 0;
}
