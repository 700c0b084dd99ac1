/*
 * Turns position steps into a segment chain. The constructors differ in how they take the id,
 * steps and duration, and all end in the one that stores steps and loop. Play reads the target's x
 * and y once, then computes the rest of the path from the steps alone, so the ends are fixed
 * before the first update.
 */
#include "tween/typed/c_tween_move.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/targets/tween_target_ext.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Node;
using platform::Vector2;

namespace {
// A null object gives an empty id instead of being dereferenced.
std::string NameOf(const Node* n) { return n ? n->name() : std::string(); }
}  // namespace

CTweenMove::CTweenMove(std::string id, TargetType targetType, Node* sceneObject, std::vector<MoveData> steps,
                       const LoopData& loop)
    : CTweenBase(std::move(id), targetType, sceneObject, loop), m_data(std::move(steps)) {}

CTweenMove::CTweenMove(std::string id, Node* sceneObject, Vector2 pos, float duration, Easing ease,
                       TargetType targetType)
    : CTweenMove(std::move(id), targetType, sceneObject, {MoveData(pos, duration, TweenType::To, ease, 0.0f)},
                 LoopData()) {}

CTweenMove::CTweenMove(Node* sceneObject, Vector2 pos, const RangeData& duration, Easing ease, TargetType targetType)
    : CTweenMove(NameOf(sceneObject), targetType, sceneObject, {MoveData(pos, duration, TweenType::To, ease)},
                 LoopData()) {}

// Goes through the overload that takes an id, which makes a To step without delay.
CTweenMove::CTweenMove(Node* sceneObject, Vector2 pos, float duration, Easing ease, TargetType targetType)
    : CTweenMove(NameOf(sceneObject), sceneObject, pos, duration, ease, targetType) {}

CTweenMove::CTweenMove(Node* sceneObject, std::vector<MoveData> steps, TargetType targetType)
    : CTweenMove(NameOf(sceneObject), targetType, sceneObject, std::move(steps), LoopData()) {}

CTweenMove::CTweenMove(TargetType targetType, Node* sceneObject, const MoveData& step)
    : CTweenMove(NameOf(sceneObject), targetType, sceneObject, {step}, LoopData()) {}

CTweenMove::CTweenMove(std::string id, TargetType targetType, Node* sceneObject, std::vector<MoveData> steps)
    : CTweenMove(std::move(id), targetType, sceneObject, std::move(steps), LoopData()) {}

// Same result as the overload above; only the parameter order differs.
CTweenMove::CTweenMove(std::string id, Node* sceneObject, std::vector<MoveData> steps, TargetType targetType)
    : CTweenMove(std::move(id), targetType, sceneObject, std::move(steps), LoopData()) {}

void CTweenMove::Play() {
    const std::vector<float>& now = m_tween.GetValues();
    // Copies x and y out of the tween's live record, so current can advance without touching it.
    Vector2 current{TweenTargetExt::At(now, 0), TweenTargetExt::At(now, 1)};
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const MoveData& step : m_data) {
        // From (10, 0), By (5, 0) ends at (15, 0), and a following To (0, 0) runs from there back
        // to (0, 0).
        const Vector2 end = step.m_tween.m_tweenType == TweenType::By ? current + step.m_pos : step.m_pos;
        segments.emplace_back(std::vector<float>{current.x, current.y}, std::vector<float>{end.x, end.y},
                              step.m_tween);
        current = end;
    }
    // With no steps the chain is empty, and CTween reports the end at the next update.
    m_tween.Play(std::move(segments), m_loop);
}
