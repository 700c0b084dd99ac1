/*
 * Builds a scale wobble that swaps sides of the starting scale in ever shorter steps and ends on
 * it, plus a stop tween that restores it at once.
 */
#include "tween/auto/c_auto_tween_squishy.h"

#include <memory>
#include <vector>

#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

CAutoTweenSquishy::CAutoTweenSquishy(bool isHorizontalSquish, float deltaSquishX, float deltaSquishY,
                                     float squishSpeed, int totalSquishTime, float delay,
                                     platform::Node* targetObject, const LoopData& loopData)
    : CAutoTweenBase("squishy") {
    InitBase(targetObject);
    const Vector2 rest = m_initialScale;
    const int n = totalSquishTime;
    const float v = squishSpeed;
    std::vector<ScaleData> steps;
    // Keeps the division by n valid; below one step the tween is still added, with an empty step
    // list.
    if (n >= 1) {
        Vector2 offset = isHorizontalSquish ? Vector2(-deltaSquishX, deltaSquishY) : Vector2(deltaSquishX, -deltaSquishY);
        // For v = 0.4 and n = 4 shrink is 0.1, so the steps last 0.4, 0.3 and 0.2, and the return
        // takes the remaining 0.1.
        const float shrink = v / static_cast<float>(n);
        for (int i = 0; i < n - 1; ++i) {
            steps.emplace_back(rest + offset, v - static_cast<float>(i) * shrink, Easing::Linear, i == 0 ? delay : 0.0f);
            offset = -offset;
        }
        // With n = 1 the loop adds nothing, so this return is also the first step and must carry
        // the delay.
        steps.emplace_back(rest, shrink, Easing::Linear, n == 1 ? delay : 0.0f);
    }
    TweenPlay().push_back(
        std::make_shared<CTweenScale>(TweenPlayID(), TargetType::Transform, targetObject, std::move(steps), loopData));
    TweenStop().push_back(std::make_shared<CTweenScale>(
        TweenStopID(), TargetType::Transform, targetObject,
        std::vector<ScaleData>{ScaleData(rest, 0.0f, Easing::Linear, 0.0f)}, LoopData()));
}
