/*
 * Turns angle steps into a segment chain. The constructors funnel into the one that stores steps
 * and loop. Play reads the target's angle once and carries each step's end forward as the next
 * start, then hands the chain to CTween.
 */
#include "tween/typed/c_tween_rotation.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/targets/tween_target_ext.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Node;

namespace {
std::string NameOf(const Node* n) { return n ? n->name() : std::string(); }
}  // namespace

CTweenRotation::CTweenRotation(std::string id, TargetType targetType, Node* sceneObject,
                               std::vector<RotationData> steps, const LoopData& loop)
    : CTweenBase(std::move(id), targetType, sceneObject, loop), m_data(std::move(steps)) {}

CTweenRotation::CTweenRotation(std::string id, TargetType targetType, Node* sceneObject, const RotationData& step)
    : CTweenRotation(std::move(id), targetType, sceneObject, std::vector<RotationData>{step}, LoopData()) {}

CTweenRotation::CTweenRotation(TargetType targetType, Node* sceneObject, const RotationData& step)
    : CTweenRotation(NameOf(sceneObject), targetType, sceneObject, step) {}

CTweenRotation::CTweenRotation(Node* sceneObject, float rotation, float duration, Easing ease, TargetType targetType)
    : CTweenRotation(NameOf(sceneObject), targetType, sceneObject, RotationData(rotation, duration, ease, 0.0f)) {}

CTweenRotation::CTweenRotation(std::string id, TargetType targetType, Node* sceneObject,
                               std::vector<RotationData> steps)
    : CTweenRotation(std::move(id), targetType, sceneObject, std::move(steps), LoopData()) {}

void CTweenRotation::Play() {
    // The only read of the target. Later starts come from computed ends, because a reading would
    // be wrapped and could add a full turn.
    float previous = TweenTargetExt::At(m_tween.GetValues(), 0);
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const RotationData& step : m_data) {
        const float start = previous;
        // From 170, By 40 ends at 210 and a second By 40 runs 210 to 250, although the target
        // would read 210 as -150.
        const float end = step.m_tween.m_tweenType == TweenType::By ? start + step.m_rotation : step.m_rotation;
        segments.emplace_back(start, end, step.m_tween);
        previous = end;
    }
    m_tween.Play(std::move(segments), m_loop);
}
