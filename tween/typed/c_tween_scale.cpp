/*
 * Turns scale steps into a segment chain. The constructors funnel into the one that stores steps
 * and loop, with the object's name as id where none is given. Play reads the target's x and y
 * scale, computes the start and end of each step from there and hands the chain to CTween.
 */
#include "tween/typed/c_tween_scale.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/targets/tween_target_ext.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Node;
using platform::Vector2;

namespace {
std::string NameOf(const Node* n) { return n ? n->name() : std::string(); }
}  // namespace

CTweenScale::CTweenScale(std::string id, TargetType targetType, Node* sceneObject, std::vector<ScaleData> steps,
                         const LoopData& loop)
    : CTweenBase(std::move(id), targetType, sceneObject, loop), m_data(std::move(steps)) {}

CTweenScale::CTweenScale(std::string id, Node* sceneObject, Vector2 scale, float duration, float delay, Easing ease,
                         TargetType targetType)
    : CTweenScale(std::move(id), targetType, sceneObject, {ScaleData(scale, duration, ease, delay)}, LoopData()) {}

CTweenScale::CTweenScale(Node* sceneObject, Vector2 scale, float duration, float delay, Easing ease,
                         TargetType targetType)
    : CTweenScale(NameOf(sceneObject), sceneObject, scale, duration, delay, ease, targetType) {}

CTweenScale::CTweenScale(TargetType targetType, Node* sceneObject, const ScaleData& step)
    : CTweenScale(NameOf(sceneObject), targetType, sceneObject, {step}, LoopData()) {}

CTweenScale::CTweenScale(std::string id, TargetType targetType, Node* sceneObject, std::vector<ScaleData> steps)
    : CTweenScale(std::move(id), targetType, sceneObject, std::move(steps), LoopData()) {}

void CTweenScale::Play() {
    // Read afresh on each Play, so playing a By step again after it has finished scales further
    // from the size reached.
    const std::vector<float>& now = m_tween.GetValues();
    Vector2 current{TweenTargetExt::At(now, 0), TweenTargetExt::At(now, 1)};
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const ScaleData& step : m_data) {
        // By adds and does not multiply: from (1, 1), By (2, 2) ends at (3, 3). A following To (1,
        // 1) then runs from (3, 3) back to (1, 1).
        const Vector2 end = step.m_tween.m_tweenType == TweenType::By ? current + step.m_scale : step.m_scale;
        segments.emplace_back(std::vector<float>{current.x, current.y}, std::vector<float>{end.x, end.y},
                              step.m_tween);
        current = end;
    }
    m_tween.Play(std::move(segments), m_loop);
}
