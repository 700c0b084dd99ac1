/*
 * Pairs a scale pulse with the shared swing under one play id and lines the two up by waits alone.
 * The scale holds at scaleTo while the swing finishes, and separate stop tweens undo scale and
 * angle.
 */
#include "tween/auto/c_auto_tween_scale_rotate.h"

#include <memory>
#include <vector>

#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

CAutoTweenScaleRotate::CAutoTweenScaleRotate(Vector2 scaleTo, float scaleSpeed, float rotation, float rotationSpeed,
                                             int totalRotation, float delay, platform::Node* targetObject,
                                             const LoopData& loopData)
    : CAutoTweenBase("scalerotate") {
    InitBase(targetObject);
    const Vector2 rest = m_initialScale;
    const float c = scaleSpeed;
    const float w = rotationSpeed;
    const int n = totalRotation;
    std::vector<ScaleData> pulse{
        ScaleData(scaleTo, c, Easing::InQuad, delay),
        ScaleData(rest, c, Easing::InQuad, ReturnWait(w, n)),
    };
    TweenPlay().push_back(
        std::make_shared<CTweenScale>(TweenPlayID(), TargetType::Transform, targetObject, std::move(pulse), loopData));
    TweenStop().push_back(std::make_shared<CTweenScale>(
        TweenStopID(), TargetType::Transform, targetObject,
        std::vector<ScaleData>{ScaleData(rest, c * 0.5f, Easing::InQuad, 0.0f)}, LoopData()));
    // With c = 0.5, w = 0.4, n = 3 and no delay, the swing runs from 0.3 to 1.1 and reaches its
    // first peak at 0.5, just as the scale arrives; the scale back starts at 1.5.
    AddSwing(targetObject, rotation, w, n, c - w * 0.5f + delay, loopData);
}
