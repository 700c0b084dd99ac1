/*
 * Supplies what the ready-made animations share: the starting pose, the two tween lists and the
 * rocking swing. A derived constructor calls InitBase first, because SwingSteps and AddSwing
 * measure from the recorded angle, and then fills both lists. All play tweens of one animation
 * share an id, so playing that id starts the whole group; the stop tweens share another.
 */
#include "tween/auto/c_auto_tween_base.h"

#include <algorithm>
#include <memory>

#include "framework/ext/scene/transform_ext.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

void CAutoTweenBase::InitBase(platform::Node* target) {
    if (target) {
        m_initialPos = TransformExt::LocalPos(target);
        m_initialScale = TransformExt::GetScale(target);
        m_initialRotation = TransformExt::LocalRotation(target);
    }
    m_tweenPlay.clear();
    m_tweenStop.clear();
}

std::vector<RotationData> CAutoTweenBase::SwingSteps(float a, float w, int n, float lead) const {
    std::vector<RotationData> steps;
    if (n < 1) return steps;
    const float r0 = m_initialRotation;
    if (n == 1) {
        steps.emplace_back(r0, w * 0.5f, Easing::Linear, 0.0f);
        return steps;
    }
    // With a = 10, w = 0.2 and n = 4 the targets are r0 + 10, r0 - 10, r0 + 10 and r0, in 0.1,
    // 0.2, 0.2 and 0.1. A negative lead counts as no wait.
    steps.emplace_back(r0 + a, w * 0.5f, Easing::Linear, std::max(0.0f, lead));
    float sign = -1.0f;
    for (int i = 1; i < n - 1; ++i, sign = -sign) steps.emplace_back(r0 + sign * a, w, Easing::Linear, 0.0f);
    steps.emplace_back(r0, w * 0.5f, Easing::Linear, 0.0f);
    return steps;
}

// For w = 0.2 and n = 4 this is 0.7, against 0.6 for the swing itself; n = 0 would give -0.1 and
// is clamped to 0.
float CAutoTweenBase::ReturnWait(float w, int n) { return std::max(0.0f, w * 0.5f + static_cast<float>(n - 1) * w); }

void CAutoTweenBase::AddSwing(platform::Node* target, float a, float w, int n, float lead, const LoopData& loopData) {
    m_tweenPlay.push_back(std::make_shared<CTweenRotation>(TweenPlayID(), TargetType::Transform, target,
                                                           SwingSteps(a, w, n, lead), loopData));
    m_tweenStop.push_back(std::make_shared<CTweenRotation>(
        TweenStopID(), TargetType::Transform, target,
        std::vector<RotationData>{RotationData(m_initialRotation, w * 0.5f, Easing::InQuad, 0.0f)}, LoopData()));
}
