#pragma once
#include <string>
#include <vector>

#include "tween/typed/c_tween_base.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/typed/rotation_data.h"

// Turns the target's z angle through its steps. The first step starts from the angle the target
// reads (within (-180, 180]); every later one starts where the previous one ended, so To 270 then
// To 300 turns 30 degrees, never an extra full turn. Angles are not wrapped: To -170 from 170
// turns the long way, 340 degrees.
class CTweenRotation : public CTweenBase<TweenRotationData> {
public:
    CTweenRotation(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<RotationData> steps,
                   const LoopData& loop);
    CTweenRotation(std::string id, TargetType targetType, platform::Node* sceneObject, const RotationData& step);
    CTweenRotation(TargetType targetType, platform::Node* sceneObject, const RotationData& step);
    CTweenRotation(platform::Node* sceneObject, float rotation, float duration, Easing ease, TargetType targetType);
    CTweenRotation(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<RotationData> steps);

    void Play() override;

    const std::vector<RotationData>& steps() const { return m_data; }

private:
    std::vector<RotationData> m_data;
};
