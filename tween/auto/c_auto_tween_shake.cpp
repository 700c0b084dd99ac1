/*
 * Builds one move tween that darts out from the start position and returns after each offset, plus
 * a stop tween that goes home. Targets are absolute positions computed once from the recorded
 * pose, so repeated shakes do not drift.
 */
#include "tween/auto/c_auto_tween_shake.h"

#include <memory>
#include <vector>

#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

using platform::Vector2;

CAutoTweenShake::CAutoTweenShake(float shakeDeltaX, float shakeDeltaY, float speed, platform::Node* targetObject,
                                 const LoopData& loopData)
    : CAutoTweenBase("shake") {
    InitBase(targetObject);
    const Vector2 home = m_initialPos;
    // x alternates sides; y runs low, level, high twice.
    constexpr float kOffsets[6][2] = {{-1, -1}, {1, 0}, {-1, 1}, {1, -1}, {-1, 0}, {1, 1}};
    std::vector<MoveData> steps;
    // Each offset takes 1.5 times speed, so one pass lasts nine times speed. From home (10, 5)
    // with deltas 2 and 1 the targets begin (8, 4), home, (12, 5).
    for (const auto& o : kOffsets) {
        steps.emplace_back(Vector2(home.x + o[0] * shakeDeltaX, home.y + o[1] * shakeDeltaY), speed, TweenType::To,
                           Easing::Linear, 0.0f);
        steps.emplace_back(home, speed * 0.5f, TweenType::To, Easing::Linear, 0.0f);
    }
    TweenPlay().push_back(
        std::make_shared<CTweenMove>(TweenPlayID(), TargetType::Transform, targetObject, std::move(steps), loopData));
    TweenStop().push_back(std::make_shared<CTweenMove>(
        TweenStopID(), TargetType::Transform, targetObject,
        std::vector<MoveData>{MoveData(home, speed, TweenType::To, Easing::InQuad, 0.0f)}, LoopData()));
}
