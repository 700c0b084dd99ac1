/*
 * Rounds transforms as they are built for saving, and reads single fields out of held-object
 * records that are kept as raw JSON. The readers check the index and the JSON type before each
 * access, so a missing or wrongly typed field gives an empty string or (0, 0) instead of an
 * exception.
 */
#include "characters/character_unit_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
// Halves go to the even neighbour: nearbyint under the default rounding mode.
double Round3(float v) { return std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

// For example, 1.23456 is stored as 1.235, and 0.0625 as 0.062, because 62.5 goes to the even 62.
TransformData::TransformData(float posX, float posY, float scaleX, float scaleY, float rotation)
    : m_position{Round3(posX), Round3(posY)}, m_rotation(rotation), m_scale{Round3(scaleX), Round3(scaleY)} {}

CharacterObjectData::CharacterObjectData() = default;
CharacterObjectData::CharacterObjectData(std::string id, std::vector<platform::Json> objectData)
    : m_objectData(std::move(objectData)), m_id(std::move(id)) {}
CharacterObjectData::CharacterObjectData(const CharacterObjectData&) = default;
CharacterObjectData::CharacterObjectData(CharacterObjectData&&) noexcept = default;
CharacterObjectData& CharacterObjectData::operator=(const CharacterObjectData&) = default;
CharacterObjectData& CharacterObjectData::operator=(CharacterObjectData&&) noexcept = default;
CharacterObjectData::~CharacterObjectData() = default;

void CharacterObjectData::Describe(platform::Fields& f) {
    f.Field("m_objectData", m_objectData);
    f.Field("m_id", m_id);
}

std::string CharacterObjectData::Text(size_t i, const char* key) const {
    if (i >= m_objectData.size() || !m_objectData[i].is_object()) return {};
    auto it = m_objectData[i].find(key);
    // The type test matters because get throws when the value is not a string.
    return it != m_objectData[i].end() && it->is_string() ? it->get<std::string>() : std::string();
}

platform::Vector2 CharacterObjectData::GetLocalPosition(size_t i) const {
    if (i >= m_objectData.size() || !m_objectData[i].is_object()) return {};
    auto it = m_objectData[i].find("m_position");
    // Further elements are ignored: [1, 2, 3] reads as (1, 2).
    if (it == m_objectData[i].end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return {};
    // Saved numbers are doubles; one no float can hold reads as 0 rather than as garbage.
    auto coord = [](const platform::Json& v) {
        const double d = v.get<double>();
        // Casting a double beyond float's range is undefined, so the test comes first. Each
        // coordinate is judged alone: [1e300, 2] gives (0, 2).
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : 0.0f;
    };
    return {coord((*it)[0]), coord((*it)[1])};
}
