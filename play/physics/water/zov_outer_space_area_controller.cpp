/*
 * Keeps a list of objects in outer space and gives each a looping move tween that dips and
 * returns. An object must be recorded with AddToSpace before OnStickDone will start its float;
 * RemoveFromSpace stops its move tweens and drops the record. Objects already lying in a space
 * place when its collider is retained go through the same two steps.
 */
#include "play/physics/water/zov_outer_space_area_controller.h"

#include <algorithm>

#include "framework/ext/value/math_extensions.h"
#include "platform/core/cached_cast.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/unmove_collideable_data.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

using platform::Vector2;

QLLBY_REGISTER_CONTROLLER(OuterSpace, ZovOuterSpaceAreaController);

namespace {

constexpr std::string_view kFloatingTween = "tw_outer_space_floating";

}  // namespace

ZovOuterSpaceAreaController::ZovOuterSpaceAreaController(ZovGameController* gameController)
    : platform::Object("ZovOuterSpaceAreaController"),
      m_gameController(gameController),
      m_rand(MathExtensions::GetRandom()) {
}

void ZovOuterSpaceAreaController::AfterRetainedComponent(IComponent* comp) {
    auto* place = platform::CachedCast<ZovPlaceCollider>(comp);
    ZovObject* owner = place ? place->Owner() : nullptr;
    if (!owner) return;
    owner->Parenting().TraverseChilds([this, place](ZovObject* obj) {
        const platform::Node* holder = obj->node() ? obj->node()->parent() : nullptr;
        // Only the direct parent is checked; an object nested deeper is passed over.
        const ZovPlaceColliderPart* part = holder ? holder->GetComponent<ZovPlaceColliderPart>() : nullptr;
        if (!part) return;
        for (const UnmoveCollideableData& r : place->m_unmoveCollideableData)
            if (r.m_unmoveColliderPart.Get() == part && r.m_isOuterSpace) {
                AddToSpace(obj, const_cast<ZovPlaceColliderPart*>(part));
                OnStickDone(obj);
                return;
            }
    });
}

// A null object or a second record is refused, which keeps one entry per object for the lookups
// and the erase below.
void ZovOuterSpaceAreaController::AddToSpace(ZovObject* obj, ZovPlaceColliderPart* placePart) {
    if (!obj || std::any_of(m_placeMapping.begin(), m_placeMapping.end(),
                            [obj](const SpaceRecord& r) { return r.m_obj.Get() == obj; }))
        return;
    m_placeMapping.push_back(SpaceRecord{obj, placePart});
}

ZovPlaceColliderPart* ZovOuterSpaceAreaController::PlaceOf(ZovObject* obj) const {
    // Testing obj keeps null from matching a record whose own reference reads null.
    for (const SpaceRecord& r : m_placeMapping)
        if (obj && r.m_obj.Get() == obj) return r.m_part.Get();
    return nullptr;
}

void ZovOuterSpaceAreaController::OnStickDone(ZovObject* obj) {
    const bool recorded = obj && std::any_of(m_placeMapping.begin(), m_placeMapping.end(),
                                             [obj](const SpaceRecord& r) { return r.m_obj.Get() == obj; });
    if (!recorded || !obj->node()) return;
    // With a = 2000 and b = 1500 the object sinks 0.2 and rises again, each half lasting 1.5.
    // Random picks give each object its own depth and pace.
    const int a = m_floatingMin + m_rand.Next(m_floatingMax - m_floatingMin);
    const int b = m_floatingSpeedMin + m_rand.Next(m_floatingSpeedMax - m_floatingSpeedMin);
    const platform::Vector3 p = obj->node()->localPosition();
    const float half = static_cast<float>(b) * 0.001f;
    std::vector<MoveData> steps{
        MoveData(Vector2{p.x, p.y - static_cast<float>(a) * 0.0001f}, half, TweenType::To, Easing::InOutQuad, 0),
        MoveData(Vector2{p.x, p.y}, half, TweenType::To, Easing::InOutQuad, 0)};
    // The floats of one object share this name, so a repeated call ends the earlier one before
    // adding the new.
    obj->Tweener().StopTween(kFloatingTween);
    obj->Tweener().AddTween(std::make_shared<CTweenMove>(std::string(kFloatingTween), TargetType::Transform,
                                                         obj->node(), std::move(steps), LoopData(-1)));
    obj->Tweener().PlayTween(kFloatingTween, {});
}

// Without a record, null included, it returns before touching a tween. With one, the stop is not
// limited to the float's name.
void ZovOuterSpaceAreaController::RemoveFromSpace(ZovObject* obj) {
    auto it = std::find_if(m_placeMapping.begin(), m_placeMapping.end(),
                           [obj](const SpaceRecord& r) { return obj && r.m_obj.Get() == obj; });
    if (it == m_placeMapping.end()) return;
    obj->Tweener().StopMoveTweens();
    m_placeMapping.erase(it);
}
