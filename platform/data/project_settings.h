#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"

namespace platform {

// resources/ProjectSettings.json: build scenes, sorting layers in draw order, collision layers at
// fixed indices with their pair matrix, tags, and the pointer drag threshold.
class ProjectSettings {
public:
    // Reads the file below the resources root; a missing or bad file keeps the built-in defaults.
    static bool Load();
    // The same from JSON in memory. Entries of the wrong type are warned about and skipped; the
    // rest still apply. False (defaults kept) when the root is not an object.
    static bool LoadFromJson(const Json& json);
    static void ResetToDefaults();

    static const std::vector<std::string>& buildScenes();
    static void SetBuildScenes(std::vector<std::string> scenes);

    // Sorting layers in draw order; "Default" exists even when the file does not list it.
    static const std::vector<std::string>& sortingLayers();
    // Draw-order position of a sorting layer; 0 ("Default") for unknown names.
    static int SortingLayerOrder(std::string_view name);
    static bool HasSortingLayer(std::string_view name);

    // Collision layers 0..31; empty names are unused slots.
    static const std::string& LayerToName(int layer);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    // Bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);

    static const std::vector<std::string>& tags();
    static bool HasTag(std::string_view tag);
    static float dragThreshold();
};

}  // namespace platform
