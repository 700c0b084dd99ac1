#include "characters/character_unit_data.h"

#include <cmath>

namespace {
// Halves go to the even neighbour: nearbyint under the default rounding mode.
double Round3(float v) { return std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

TransformData::TransformData(float posX, float posY, float scaleX, float scaleY, float rotation)
    : m_position{Round3(posX), Round3(posY)}, m_rotation(rotation), m_scale{Round3(scaleX), Round3(scaleY)} {}
