#include "characters/character_unit_data.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Halves go to the even neighbour: nearbyint under the default rounding mode.
double Round3(float v) { return std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

TransformData::TransformData(float posX, float posY, float scaleX, float scaleY, float rotation)
    : m_position{Round3(posX), Round3(posY)}, m_rotation(rotation), m_scale{Round3(scaleX), Round3(scaleY)} {}

std::string CharacterObjectData::Text(size_t i, const char* key) const {
    if (i >= m_objectData.size() || !m_objectData[i].is_object()) return {};
    auto it = m_objectData[i].find(key);
    return it != m_objectData[i].end() && it->is_string() ? it->get<std::string>() : std::string();
}

platform::Vector2 CharacterObjectData::GetLocalPosition(size_t i) const {
    if (i >= m_objectData.size() || !m_objectData[i].is_object()) return {};
    auto it = m_objectData[i].find("m_position");
    if (it == m_objectData[i].end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
