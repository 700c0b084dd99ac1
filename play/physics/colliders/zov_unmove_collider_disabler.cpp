/*
 * Turns matching events into disabler entries on the static colliders of its own object and of the
 * objects below it. OnReceiveEvent picks the direction and SetDisable applies it. The component
 * itself is the key of the entries, so enabling takes away only its own, and a collider shut by
 * another disabler as well stays shut.
 */
#include "play/physics/colliders/zov_unmove_collider_disabler.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovUnmoveColliderDisabler);

namespace {
std::vector<platform::Ref<ZovUnmoveCollider>> StaticColliders(ZovObject* obj) {
    std::vector<platform::Ref<ZovUnmoveCollider>> out;
    if (!obj) return out;
    for (auto& c : obj->ComponentSystem().UnmoveCollider)
        if (auto* collider = dynamic_cast<ZovUnmoveCollider*>(c.Get())) out.emplace_back(collider);
    return out;
}

void Set(ZovUnmoveCollider* collider, IUnmoveColliderDisabler* disabler, bool isDisable, bool clearWhenStartDrag) {
    if (!collider) return;
    if (isDisable)
        collider->AddDisabler(disabler, clearWhenStartDrag);
    else
        collider->RemoveDisabler(disabler);
}
}  // namespace

void ZovUnmoveColliderDisabler::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_onDisable, m_onEnable);
}

bool ZovUnmoveColliderDisabler::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base class sees the event first, but its answer is dropped: the result tells only
    // whether one of the two lists matched.
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // The disabling list is tried first, so an event that matches both lists disables.
    for (const BaseReceiverEv& r : m_onDisable)
        if (r.Matches(ev, scope, false)) {
            SetDisable(true);
            return true;
        }
    for (const BaseReceiverEv& r : m_onEnable)
        if (r.Matches(ev, scope, false)) {
            SetDisable(false);
            return true;
        }
    return false;
}

void ZovUnmoveColliderDisabler::SetDisable(bool isDisable) {
    ZovObject* own = Owner();
    const auto colliders = StaticColliders(own);
    if (colliders.empty()) return;
    // Own colliders are registered before the walk and with the flag off; should the walk reach
    // them again, the first entry and its flag stand.
    for (auto& collider : colliders) Set(collider.Get(), this, isDisable, false);
    // Registering is idempotent, so one walk below serves every own collider.
    ZovObjectParenting::Traverse(own, [&](ZovObject* below) {
        for (auto& collider : StaticColliders(below)) Set(collider.Get(), this, isDisable, true);
    });
}
