#pragma once
#include <string>
#include <vector>

#include "framework/values/range_data.h"
#include "platform/core/vector2.h"
#include "tween/typed/c_tween_base.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/typed/move_data.h"

// Moves the target's 2D position through its steps, each from where the previous one ended.
// Without an id the tween takes the object's name; without a loop it plays once.
class CTweenMove : public CTweenBase<TweenMoveData> {
public:
    CTweenMove(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<MoveData> steps,
               const LoopData& loop);
    CTweenMove(std::string id, platform::Node* sceneObject, platform::Vector2 pos, float duration, Easing ease,
               TargetType targetType);
    CTweenMove(platform::Node* sceneObject, platform::Vector2 pos, const RangeData& duration, Easing ease,
               TargetType targetType);
    CTweenMove(platform::Node* sceneObject, platform::Vector2 pos, float duration, Easing ease, TargetType targetType);
    CTweenMove(platform::Node* sceneObject, std::vector<MoveData> steps, TargetType targetType);
    CTweenMove(TargetType targetType, platform::Node* sceneObject, const MoveData& step);
    CTweenMove(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<MoveData> steps);
    CTweenMove(std::string id, platform::Node* sceneObject, std::vector<MoveData> steps, TargetType targetType);

    void Play() override;

    const std::vector<MoveData>& steps() const { return m_data; }

private:
    std::vector<MoveData> m_data;
};
