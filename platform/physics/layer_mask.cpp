/*
 * Looks up layer names in ProjectSettings and reads and writes masks as JSON.
 */
#include "platform/physics/layer_mask.h"

#include <nlohmann/json.hpp>

#include "platform/data/project_settings.h"

namespace platform {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return ProjectSettings::GetMask(names); }

int LayerMask::GetMask(const std::vector<std::string>& names) { return ProjectSettings::GetMask(names); }

int LayerMask::NameToLayer(std::string_view name) { return ProjectSettings::NameToLayer(name); }

const std::string& LayerMask::LayerToName(int layer) { return ProjectSettings::LayerToName(layer); }

void FieldCodec<LayerMask>::Encode(Fields&, const LayerMask& m, Json& out) { out = m.value; }

bool FieldCodec<LayerMask>::Decode(Fields&, const Json& j, LayerMask& m, std::string_view) {
    if (j.is_number_integer()) {
        // A mask is 32 bits: -1 and 0xFFFFFFFF both mean every layer; wider numbers are refused.
        const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= UINT32_MAX
                                                 : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= UINT32_MAX;
        if (!fits) return false;
        // Passing through uint32_t makes both spellings of a full mask meet: -1 and 4294967295
        // each become 0xFFFFFFFF and are stored as -1.
        m.value = static_cast<int>(static_cast<uint32_t>(j.get<int64_t>()));
        return true;
    }
    if (!j.is_array()) return false;
    std::vector<std::string> names;
    for (auto& e : j) {
        // One unknown name fails the whole list here, although GetMask would skip it. The mask
        // keeps its old value until every entry has passed.
        if (!e.is_string() || LayerMask::NameToLayer(e.get<std::string>()) < 0) return false;
        names.push_back(e.get<std::string>());
    }
    m.value = LayerMask::GetMask(names);
    return true;
}

}  // namespace platform
