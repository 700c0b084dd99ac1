#pragma once
#include <string>
#include <vector>

#include "platform/core/vector2.h"
#include "tween/typed/c_tween_base.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/typed/scale_data.h"

// Scales the target's x and y through its steps, each from where the previous one ended; the z
// scale is never animated.
class CTweenScale : public CTweenBase<TweenScaleData> {
public:
    CTweenScale(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<ScaleData> steps,
                const LoopData& loop);
    CTweenScale(std::string id, platform::Node* sceneObject, platform::Vector2 scale, float duration, float delay,
                Easing ease, TargetType targetType);
    CTweenScale(platform::Node* sceneObject, platform::Vector2 scale, float duration, float delay, Easing ease,
                TargetType targetType);
    CTweenScale(TargetType targetType, platform::Node* sceneObject, const ScaleData& step);
    CTweenScale(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<ScaleData> steps);

    void Play() override;

    const std::vector<ScaleData>& steps() const { return m_data; }

private:
    std::vector<ScaleData> m_data;
};
