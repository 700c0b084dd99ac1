/*
 * Tips a bottle and colours a candle while the bottle is over a matching place. OnDragged and
 * OnExitPlace both go through Dye, with true to start and false to stop. Dye turns the bottle
 * through SetPour and passes the same flag with m_color to the candle that owns the place.
 */
#include "props/home/zov_candle_liquid.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"
#include "props/home/zov_candle_smoke.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovCandleLiquid);

void ZovCandleLiquid::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_color);
}

void ZovCandleLiquid::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    ZovObject* owner = Owner();
    platform::Node* part = owner ? owner->Parts().Trans() : nullptr;
    if (!part) return;
    m_part = part;
    // The resting angle is read before the tweens are built, because the return tween needs it as
    // its target.
    m_defaultRotation = part->localRotationZ();
    owner->Tweener().AddTween(std::make_shared<CTweenRotation>(
        kPourTween, TargetType::Transform, part, RotationData(kPourAngle, kTurnTime, Easing::Linear, 0)));
    owner->Tweener().AddTween(std::make_shared<CTweenRotation>(
        kEndPourTween, TargetType::Transform, part, RotationData(m_defaultRotation, kTurnTime, Easing::Linear, 0)));
}

void ZovCandleLiquid::Dye(const ColliderTriggerData& colliderData, bool isPouring) {
    const ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    // A case-blind prefix match, so part names with a suffix after the prefix are accepted too.
    if (!home::StartsWithNoCase(home::PartName(place), kPlacePrefix)) return;
    // The bottle tips at any matching place, even if its owner has no ZovCandleSmoke.
    SetPour(isPouring);
    if (auto* candle = home::ComponentOf<ZovCandleSmoke>(home::OwnerOf(place))) candle->ChangeColor(isPouring, m_color);
}

void ZovCandleLiquid::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) { Dye(colliderData, true); }

void ZovCandleLiquid::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    Dye(colliderData, false);
}

bool ZovCandleLiquid::SetPour(bool isPouring) {
    m_isPouring = isPouring;
    if (ZovObject* owner = Owner()) {
        // Both tweens turn the same node, so both are stopped first; otherwise leaving mid-tip
        // would have them pulling against each other.
        owner->Tweener().StopTween(kPourTween);
        owner->Tweener().StopTween(kEndPourTween);
        owner->Tweener().PlayExistingTween(isPouring ? kPourTween : kEndPourTween);
    }
    return m_isPouring;
}
