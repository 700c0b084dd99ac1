/*
 * Switches a tray's surface on and off and decides which falling objects it accepts. Switching
 * works by adding or removing a named disabler on the collider, so the tray and the machine can
 * each hold it off independently.
 */
#include "props/nature/zov_chicken_food_place.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovChickenFoodPlace);

void ZovChickenFoodPlace::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_unmoveCollider, m_allowedObjectType);
}

void ZovChickenFoodPlace::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
}

void ZovChickenFoodPlace::SetSurfaceEnable(bool enabled, IUnmoveColliderDisabler* disabler) {
    ZovUnmoveCollider* collider = m_unmoveCollider.Get();
    if (!collider) return;
    // The same name must be used for switching off and on again: an entry added for the machine is
    // not removed by a call that falls back to the tray.
    IUnmoveColliderDisabler* who = disabler ? disabler : this;
    if (enabled)
        collider->RemoveDisabler(who);
    else
        collider->AddDisabler(who, true);
}

bool ZovChickenFoodPlace::IsValidFallingObj(ZovObject* fallingObj) {
    // An empty list means no restriction, so this accepts even a null object.
    if (m_allowedObjectType.empty()) return true;
    auto* mover = fallingObj ? fallingObj->ComponentSystem().GetComponent<ZovMoveCollider>() : nullptr;
    if (!mover) return false;
    const auto& types = mover->m_moveCollideableData.m_objectType;
    // One shared type is enough: an object with types A and B fits a tray that allows just B.
    return std::any_of(types.begin(), types.end(), [this](ObjectType t) {
        return std::find(m_allowedObjectType.begin(), m_allowedObjectType.end(), t) != m_allowedObjectType.end();
    });
}
