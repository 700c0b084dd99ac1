/*
 * Shows or hides a cover and shuts or opens the colliders under it. SetCovering switches the
 * owner's node, then adds or removes this blocker as a disabler on the listed colliders and on
 * those of objects held by their owners. It is run once after init to cover, and later by the
 * block and unblock events.
 */
#include "props/general/zov_tap_blocker.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovTapBlocker);

void ZovTapBlocker::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_blockedCollider, m_unblockEvs, m_blockEvs);
}

void ZovTapBlocker::AfterInitComponent() {
    // SetCovering returns early when nothing changes, so the flag is cleared to make the first
    // covering run in full.
    m_isCovered = false;
    SetCovering(true);
}

// Accepts null because the cast in SetCovering gives null for an entry of another type.
void ZovTapBlocker::Cover(ZovUnmoveCollider* collider, bool isCovering) {
    if (!collider) return;
    if (isCovering)
        collider->AddDisabler(this, true);
    else
        collider->RemoveDisabler(this);
}

void ZovTapBlocker::SetCovering(bool isCovering) {
    if (isCovering == m_isCovered) return;
    m_isCovered = isCovering;
    if (ZovObject* owner = Owner()) owner->node()->SetActive(isCovering);
    auto coverAll = [&](ZovObject* obj) {
        for (const auto& u : std::vector(obj->ComponentSystem().UnmoveCollider))
            Cover(dynamic_cast<ZovUnmoveCollider*>(u.Get()), isCovering);
    };
    for (const auto& c : std::vector(m_blockedCollider)) {
        ZovUnmoveCollider* collider = c.Get();
        if (!collider) continue;
        Cover(collider, isCovering);
        // Carries the switch down to child objects, so things sitting on a blocked place are shut
        // along with it.
        if (ZovObject* colliderOwner = collider->Owner()) colliderOwner->Parenting().TraverseChilds(coverAll);
    }
}

// Unblock entries are tried first, so an event found in both lists uncovers. There is no IsActive
// test: uncovering switches the owner's node off, and a block event delivered later must still
// cover again.
bool ZovTapBlocker::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // Forced either way, so that a repeated event runs the whole switch again.
    for (const BaseReceiverEv& r : m_unblockEvs)
        if (r.Matches(ev, scope, false)) {
            m_isCovered = true;
            SetCovering(false);
            return true;
        }
    for (const BaseReceiverEv& r : m_blockEvs)
        if (r.Matches(ev, scope, false)) {
            m_isCovered = false;
            SetCovering(true);
            return true;
        }
    return false;
}
