// Project settings from arbitrary JSON: no crash, no undefined behaviour, and whatever is kept
// still answers the queries the engine makes.
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/data/project_settings.h"

using platform::Json;
using platform::ProjectSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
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
