/*
 * Turns alpha steps into a segment chain. The constructors funnel into the one that stores steps,
 * loop and flip setting, and Init can replace all three later. Play optionally flips the target's
 * alpha, reads it back as the starting point, chains the steps from there and hands them to
 * CTween.
 */
#include "tween/typed/c_tween_fade.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/targets/tween_target_ext.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Node;

namespace {
std::string NameOf(const Node* n) { return n ? n->name() : std::string(); }
}  // namespace

CTweenFade::CTweenFade(std::string id, TargetType targetType, Node* sceneObject, std::vector<FadeData> steps,
                       const LoopData& loop, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), targetType, sceneObject, loop),
      m_data(std::move(steps)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(Node* sceneObject, float alpha, float duration, TargetType targetType, bool shouldFlipOnStart)
    : CTweenFade(NameOf(sceneObject), targetType, sceneObject, {FadeData(alpha, duration, Easing::Linear, 0.0f)},
                 LoopData(), shouldFlipOnStart) {}

CTweenFade::CTweenFade(Node* sceneObject, float alpha, float duration, float delay, Easing ease,
                       TargetType targetType)
    : CTweenFade(NameOf(sceneObject), targetType, sceneObject, {FadeData(alpha, duration, ease, delay)}, LoopData(),
                 false) {}

CTweenFade::CTweenFade(TargetType targetType, Node* sceneObject, const FadeData& step)
    : CTweenFade(NameOf(sceneObject), targetType, sceneObject, {step}, LoopData(), false) {}

CTweenFade::CTweenFade(std::string id, TargetType targetType, Node* sceneObject, std::vector<FadeData> steps,
                       bool shouldFlipOnStart)
    : CTweenFade(std::move(id), targetType, sceneObject, std::move(steps), LoopData(), shouldFlipOnStart) {}

CTweenFade::CTweenFade(TargetType targetType, Node* sceneObject, std::vector<FadeData> steps, bool shouldFlipOnStart)
    : CTweenFade(NameOf(sceneObject), targetType, sceneObject, std::move(steps), LoopData(), shouldFlipOnStart) {}

// Leaves a chain that is already running as it is; the new settings count from the next Play.
void CTweenFade::Init(std::vector<FadeData> steps, const LoopData& loop, bool flipOnStart) {
    m_data = std::move(steps);
    m_loop = loop;
    m_shouldFlipOnStart = flipOnStart;
}

void CTweenFade::Play() {
    // The flip is written to the target at once, before any delay in the first step. A last step
    // of 1 sets alpha to 0, while one of 0.5 or 0 sets it to 1. The empty check guards back().
    if (m_shouldFlipOnStart && !m_data.empty())
        m_tween.SetValues(std::vector<float>{m_data.back().m_alpha >= 1.0f ? 0.0f : 1.0f});
    // Read after the flip, so the first segment starts from the flipped alpha.
    float current = TweenTargetExt::At(m_tween.GetValues(), 0);
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const FadeData& step : m_data) {
        // From alpha 1, By -0.4 ends at 0.6, and a following To 0 then runs 0.6 to 0.
        const float end = step.m_tween.m_tweenType == TweenType::By ? current + step.m_alpha : step.m_alpha;
        segments.emplace_back(current, end, step.m_tween);
        current = end;
    }
    m_tween.Play(std::move(segments), m_loop);
}
