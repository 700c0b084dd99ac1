// Project settings from arbitrary JSON: no crash, no undefined behaviour, and whatever is kept
// still answers the queries the engine makes.
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/core/json_text.h"
#include "platform/data/project_settings.h"

using platform::Json;
using platform::ProjectSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    // Read as the game reads its files: bounded while parsed.
    const std::optional<Json> parsed = platform::JsonText::Parse(fuzz_support::Text(data, size));
    if (!parsed) return 0;
    const Json& json = *parsed;
    ProjectSettings::ResetToDefaults();
    ProjectSettings::LoadFromJson(json);
    if (!ProjectSettings::HasSortingLayer("Default")) std::abort();
    const float drag = ProjectSettings::dragThreshold();
    if (!std::isfinite(drag) || drag < 0) std::abort();
    for (int layer = 0; layer < 32; ++layer) {
        const std::string& name = ProjectSettings::LayerToName(layer);
        if (!name.empty() && ProjectSettings::NameToLayer(name) < 0) std::abort();
        ProjectSettings::LayersCollide(layer, 31 - layer);
    }
    ProjectSettings::GetMask(ProjectSettings::sortingLayers());
    ProjectSettings::SortingLayerOrder("Default");
    return 0;
}
