/*
 * Keeps one process-wide set of project settings and answers name, index, mask and collision
 * queries from it. A load starts from the built-in defaults, applies each usable JSON entry to a
 * local copy and installs that copy at the end. A successful load therefore drops earlier changes
 * made through the setters, while a failed one leaves the current settings untouched.
 */
#include "platform/data/project_settings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {
struct Settings {
    std::vector<std::string> scenes;
    std::vector<std::string> sorting;
    std::array<std::string, 32> layers;
    // Bit b of matrix[a] says whether layers a and b collide. The matrix is kept symmetric, so
    // each change writes both rows.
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

// A function-local static is built on first use, so static initializers in other files can reach
// the settings in any order.
Settings& S() {
    static Settings s = Defaults();
    return s;
}
}  // namespace

void ProjectSettings::ResetToDefaults() { S() = Defaults(); }

bool ProjectSettings::Load() {
    auto j = Resources::LoadJson("ProjectSettings");
    if (!j) {
        Log::Warning("ProjectSettings: no readable resources/ProjectSettings.json, defaults kept");
        return false;
    }
    return LoadFromJson(*j);
}

namespace {

constexpr const char* kFile = "ProjectSettings: ";

// Names are quoted in warnings, never whole values: a bad file may hold anything.
std::string Excerpt(const std::string& text) {
    constexpr size_t kMax = 64;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// The entry at key when it has the wanted type; a warning when it is there with another.
const Json* Entry(const Json& root, const char* key, Json::value_t type, const char* expected) {
    // The result points into root, so it is good only while root lives unchanged.
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (it->type() == type) return &*it;
    Log::Warning(kFile, "\"", key, "\" should be ", expected, ", not ", it->type_name(), "; ignored");
    return nullptr;
}

// The strings of a list; other elements are warned about and skipped.
std::vector<std::string> Strings(const Json& list, const char* key) {
    // Skipped elements leave no gap: ["A", 3, "B"] gives A at 0 and B at 1. For sorting layers
    // that position is the draw order.
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string())
            out.push_back(list[i].get<std::string>());
        else
            Log::Warning(kFile, "\"", key, "\"[", i, "] should be a string, not ", list[i].type_name(), "; skipped");
    }
    return out;
}

// "0" .. "31" exactly.
int LayerIndex(const std::string& key) {
    // Length and digits are checked first so that std::stoi cannot throw or accept a sign or a
    // blank. "31" gives 31, "32" gives -1, and "07" is read as 7.
    if (key.empty() || key.size() > 2 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int index = std::stoi(key);
    return index <= 31 ? index : -1;
}

}  // namespace

bool ProjectSettings::LoadFromJson(const Json& j) {
    if (!j.is_object()) {
        Log::Warning(kFile, "the file holds ", j.type_name(), ", not an object; defaults kept");
        return false;
    }
    Settings s = Defaults();
    if (const Json* scenes = Entry(j, "scenes", Json::value_t::array, "a list of scene names"))
        s.scenes = Strings(*scenes, "scenes");
    if (const Json* sorting = Entry(j, "sortingLayers", Json::value_t::array, "a list of layer names")) {
        s.sorting = Strings(*sorting, "sortingLayers");
        // A missing "Default" goes in front and moves the others up: ["Back", "Front"] becomes
        // Default 0, Back 1, Front 2. A listed one stays where the file puts it.
        if (std::find(s.sorting.begin(), s.sorting.end(), "Default") == s.sorting.end())
            s.sorting.insert(s.sorting.begin(), "Default");
    }
    if (const Json* layers = Entry(j, "layers", Json::value_t::object, "an object of index: name")) {
        for (auto l = layers->begin(); l != layers->end(); ++l) {
            const int index = LayerIndex(l.key());
            if (index < 0 || !l->is_string()) {
                Log::Warning(kFile, "bad layer entry \"", Excerpt(l.key()), "\" (", l->type_name(), ")");
                continue;
            }
            // Only the listed slots are overwritten; the other built-in names stay.
            s.layers[static_cast<size_t>(index)] = l->get<std::string>();
        }
    }
    // Pairs that do not collide: [["Surface", "UserInput"], ...].
    if (const Json* pairs = Entry(j, "ignoredLayerPairs", Json::value_t::array, "a list of name pairs")) {
        // Must come after the layers above, since pairs are matched against the names in s.
        // NameToLayer would not do here: it still reads the settings in force before this load.
        for (size_t i = 0; i < pairs->size(); ++i) {
            const Json& p = (*pairs)[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
                Log::Warning(kFile, "\"ignoredLayerPairs\"[", i, "] should be two layer names; skipped");
                continue;
            }
            const std::string& first = p[0].get_ref<const std::string&>();
            const std::string& second = p[1].get_ref<const std::string&>();
            int a = -1, b = -1;
            for (int k = 0; k < 32; ++k) {
                if (s.layers[static_cast<size_t>(k)] == first) a = k;
                if (s.layers[static_cast<size_t>(k)] == second) b = k;
            }
            if (a < 0 || b < 0) {
                Log::Warning(kFile, "unknown layer in [\"", Excerpt(first), "\", \"", Excerpt(second), "\"]");
                continue;
            }
            // Both mirrored bits are cleared. For layers 0 and 5 in a full matrix, row 0 becomes
            // 0xFFFFFFDF and row 5 becomes 0xFFFFFFFE. Naming one layer twice stops it from
            // colliding with itself.
            s.matrix[static_cast<size_t>(a)] &= ~(1u << b);
            s.matrix[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    // Tags add to the built-in ones, without duplicates, whereas the scene and sorting lists
    // replace theirs.
    if (const Json* tags = Entry(j, "tags", Json::value_t::array, "a list of tag names"))
        for (std::string& tag : Strings(*tags, "tags"))
            if (std::find(s.tags.begin(), s.tags.end(), tag) == s.tags.end()) s.tags.push_back(std::move(tag));
    if (auto it = j.find("dragThreshold"); it != j.end()) {
        // Pixels of movement before a press becomes a drag; checked as a double so a huge value
        // never reaches the float.
        const double value = it->is_number() ? it->get<double>() : -1.0;
        if (it->is_number() && std::isfinite(value) && value >= 0.0 && value <= 1e6)
            s.dragThreshold = static_cast<float>(value);
        else
            Log::Warning(kFile, "\"dragThreshold\" should be a number of pixels from 0 to 1e6, not ",
                         it->is_number() ? Excerpt(it->dump()) : std::string(it->type_name()), "; default kept");
    }
    // References handed out earlier by the getters now read the new contents, and iterators or
    // element pointers into the old vectors are no longer valid.
    S() = std::move(s);
    return true;
}

const std::vector<std::string>& ProjectSettings::buildScenes() { return S().scenes; }
void ProjectSettings::SetBuildScenes(std::vector<std::string> scenes) { S().scenes = std::move(scenes); }
const std::vector<std::string>& ProjectSettings::sortingLayers() { return S().sorting; }

// An unknown name takes the position of "Default", which is not 0 when the file lists layers ahead
// of it: with ["Back", "Default"] it gives 1.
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
    // Gives an out-of-range index something lasting to return a reference to.
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return S().layers[static_cast<size_t>(layer)];
}

int ProjectSettings::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unused slot, which is 3 with the built-in
    // names.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (S().layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33. Layer 31 sets the sign bit, so
// test a mask with bit operations and not with > 0.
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

// Both rows change together because LayersCollide reads only row a. The change lasts until the
// next successful load or reset.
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
