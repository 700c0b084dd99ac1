/*
 * Turns a number range into a one-segment chain and plays it with the stored loop settings.
 */
#include "tween/typed/c_tween_number.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/typed/tween_lerp_data.h"

CTweenNumber::CTweenNumber(std::string id, TargetType targetType, platform::Node* sceneObject, const NumberData& data,
                           const LoopData& loop)
    : CTweenBase(std::move(id), targetType, sceneObject, loop), m_data(data) {}

CTweenNumber::CTweenNumber(std::string id, TargetType targetType, platform::Node* sceneObject, const NumberData& data)
    : CTweenNumber(std::move(id), targetType, sceneObject, data, LoopData()) {}

// Each call begins again at m_from, wherever an earlier run stopped. With 5 and 20 the segment
// runs from 5 to 20, whatever the target shows.
void CTweenNumber::Play() {
    m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to, TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                 m_loop);
}
