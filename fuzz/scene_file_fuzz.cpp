// Scene and template files from arbitrary JSON, built into node trees with every registered
// component type reading its fields, then freed.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/core/app.h"
#include "platform/data/scene_file.h"
#include "platform/resources/resources.h"

using platform::Json;
using platform::SceneFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::App* app = [] {
        fuzz_support::QuietHeadless();
        return new platform::App();  // lives for the whole run, as the game's does
    }();
    (void)app;
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    {
        auto roots = SceneFile::BuildRoots(json, "fuzz.json");
        auto tree = SceneFile::BuildTree(json, "fuzz.json");
    }
    platform::Resources::UnloadAll();
    return 0;
}
