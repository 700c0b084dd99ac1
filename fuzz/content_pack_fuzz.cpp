// Downloaded content packs: the archive, every template, sprite and texture in it (templates
// taking the images and templates they name from the pack), and the manifest and hash texts
// that decide whether a download is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/packs/content_pack.h"
#include "platform/resources/hash128.h"
#include "platform/resources/pack_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    const auto text = fuzz_support::Text(data, size);
    (void)platform::PackManifest::ReadHash(text);
    (void)platform::Hash128::Parse(text);

    // Small limits keep each run fast; the checks are the same at any size.
    platform::PackLimits limits;
    limits.maxTemplateBytes = limits.maxImageBytes = limits.maxOtherBytes = 1u << 20;
    limits.maxTotalBytes = 4u << 20;
    auto pack = platform::ContentPack::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz", limits);
    if (!pack) return 0;
    for (const std::string& name : pack->GetAllAssetNames()) {
        (void)pack->LoadTemplate(name);
        (void)pack->LoadSprite(name);
        (void)pack->LoadTexture(name);
    }
    pack->Unload();
    return 0;
}
