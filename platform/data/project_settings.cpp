#include "platform/data/project_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {
struct Settings {
    std::vector<std::string> scenes;
    std::vector<std::string> sorting;
    std::array<std::string, 32> layers;
    std::array<uint32_t, 32> matrix;
    std::vector<std::string> tags;
    float dragThreshold = 5.0f;
};

Settings Defaults() {
    Settings s;
    s.sorting = {"Default"};
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    s.matrix.fill(0xFFFFFFFFu);
    s.tags = {"Untagged", "MainCamera"};
    return s;
}

Settings& S() {
    static Settings s = Defaults();
    return s;
}
}  // namespace

void ProjectSettings::ResetToDefaults() { S() = Defaults(); }

bool ProjectSettings::Load() {
    auto j = Resources::LoadJson("ProjectSettings");
    if (!j || !j->is_object()) {
        Log::Warning("ProjectSettings: no readable resources/ProjectSettings.json, defaults kept");
        return false;
    }
    Settings s = Defaults();
    if (auto it = j->find("scenes"); it != j->end() && it->is_array())
        for (auto& e : *it)
            if (e.is_string()) s.scenes.push_back(e.get<std::string>());
    if (auto it = j->find("sortingLayers"); it != j->end() && it->is_array()) {
        s.sorting.clear();
        for (auto& e : *it)
            if (e.is_string()) s.sorting.push_back(e.get<std::string>());
        if (std::find(s.sorting.begin(), s.sorting.end(), "Default") == s.sorting.end())
            s.sorting.insert(s.sorting.begin(), "Default");
    }
    if (auto it = j->find("layers"); it != j->end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            try {
                index = std::stoi(l.key());
            } catch (...) {
            }
            if (index < 0 || index > 31 || !l->is_string()) {
                Log::Warning("ProjectSettings: bad layer entry \"", l.key(), "\"");
                continue;
            }
            s.layers[static_cast<size_t>(index)] = l->get<std::string>();
        }
    }
    // Pairs that do not collide: [["Surface", "UserInput"], ...].
    if (auto it = j->find("ignoredLayerPairs"); it != j->end() && it->is_array()) {
        for (auto& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) continue;
            int a = -1, b = -1;
            for (int i = 0; i < 32; ++i) {
                if (s.layers[static_cast<size_t>(i)] == p[0].get<std::string>()) a = i;
                if (s.layers[static_cast<size_t>(i)] == p[1].get<std::string>()) b = i;
            }
            if (a < 0 || b < 0) {
                Log::Warning("ProjectSettings: unknown layer in ", p.dump());
                continue;
            }
            s.matrix[static_cast<size_t>(a)] &= ~(1u << b);
            s.matrix[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    if (auto it = j->find("tags"); it != j->end() && it->is_array())
        for (auto& e : *it)
            if (e.is_string() && std::find(s.tags.begin(), s.tags.end(), e.get<std::string>()) == s.tags.end())
                s.tags.push_back(e.get<std::string>());
    if (auto it = j->find("dragThreshold"); it != j->end() && it->is_number())
        s.dragThreshold = it->get<float>();
    S() = std::move(s);
    return true;
}

const std::vector<std::string>& ProjectSettings::buildScenes() { return S().scenes; }
void ProjectSettings::SetBuildScenes(std::vector<std::string> scenes) { S().scenes = std::move(scenes); }
const std::vector<std::string>& ProjectSettings::sortingLayers() { return S().sorting; }

int ProjectSettings::SortingLayerOrder(std::string_view name) {
    auto& v = S().sorting;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == name) return static_cast<int>(i);
    auto def = std::find(v.begin(), v.end(), "Default");
    return def == v.end() ? 0 : static_cast<int>(def - v.begin());
}

bool ProjectSettings::HasSortingLayer(std::string_view name) {
    auto& v = S().sorting;
    return std::find(v.begin(), v.end(), name) != v.end();
}

const std::string& ProjectSettings::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return S().layers[static_cast<size_t>(layer)];
}

int ProjectSettings::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (S().layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

int ProjectSettings::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

int ProjectSettings::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

bool ProjectSettings::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (S().matrix[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = S().matrix;
    if (collide) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

const std::vector<std::string>& ProjectSettings::tags() { return S().tags; }

bool ProjectSettings::HasTag(std::string_view tag) {
    auto& t = S().tags;
    return std::find(t.begin(), t.end(), tag) != t.end();
}

float ProjectSettings::dragThreshold() { return S().dragThreshold; }

}  // namespace platform
