// Scene and template files from arbitrary JSON, built into node trees with every registered
// component type reading its fields, then freed.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/core/json_text.h"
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
    // Read as the game reads its files: bounded while parsed.
    const std::optional<Json> parsed = platform::JsonText::Parse(fuzz_support::Text(data, size));
    if (!parsed) return 0;
    const Json& json = *parsed;
    {
        auto roots = SceneFile::BuildRoots(json, "fuzz.json");
        auto tree = SceneFile::BuildTree(json, "fuzz.json");
    }
    platform::Resources::UnloadAll();
    return 0;
}
