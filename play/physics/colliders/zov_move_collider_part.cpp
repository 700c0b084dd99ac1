/*
 * Passes the physics callbacks of one box on to its move collider, naming itself as the source,
 * and relays the reports of its sub-parts to the same owner. InitCollideablePart must run first,
 * since it sets the owner and hands this part to the sub-parts. While there is no owner, contacts
 * are dropped.
 */
#include "play/physics/colliders/zov_move_collider_part.h"

#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_sub_part.h"

QLLBY_REGISTER_COMPONENT(ZovMoveColliderPart);

void ZovMoveColliderPart::Describe(platform::Fields& f) { f.Field("m_moveColliderSubPart", m_moveColliderSubPart); }

void ZovMoveColliderPart::InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) {
    ZovCollideablePart::InitCollideablePart(controller, collideableData);
    // Another kind of collider leaves this link null: Collideable() still returns it, but no
    // contact is forwarded.
    m_moveCollider = dynamic_cast<ZovMoveCollider*>(controller);
    for (auto& sub : m_moveColliderSubPart)
        if (ZovMoveColliderSubPart* s = sub.Get()) s->InitZovMoveColliderSubPart(this);
}

MoveCollideableData* ZovMoveColliderPart::GetMoveCollideableData() const {
    ZovMoveCollider* owner = m_moveCollider.Get();
    // Points into the owner itself, so it must not be kept beyond the owner's life.
    return owner ? &owner->m_moveCollideableData : nullptr;
}

// The sub-part boxes follow the main box; a missing box is skipped and the others are still set.
void ZovMoveColliderPart::SetTrigger(bool isTrigger) {
    if (platform::BoxCollider2D* box = m_boxCollider.Get()) box->SetIsTrigger(isTrigger);
    for (auto& sub : m_moveColliderSubPart)
        if (platform::BoxCollider2D* box = sub ? sub->BoxCollider() : nullptr) box->SetIsTrigger(isTrigger);
}

void ZovMoveColliderPart::SetEnable(bool isEnable) {
    if (platform::BoxCollider2D* box = m_boxCollider.Get()) box->SetEnabled(isEnable);
    for (auto& sub : m_moveColliderSubPart)
        if (platform::BoxCollider2D* box = sub ? sub->BoxCollider() : nullptr) box->SetEnabled(isEnable);
}

void ZovMoveColliderPart::OnTriggerEnter2D(platform::Collider2D* other) {
    if (ZovMoveCollider* owner = m_moveCollider.Get()) owner->OnDragCollided(this, other);
}

// Repeating the enter call lets a contact that was turned down before the drag began count on a
// later step. The controller therefore gets the same pair many times.
void ZovMoveColliderPart::OnTriggerStay2D(platform::Collider2D* other) {
    if (ZovMoveCollider* owner = m_moveCollider.Get()) owner->OnDragCollided(this, other);
}

void ZovMoveColliderPart::OnTriggerExit2D(const platform::Ref<platform::Collider2D>& other) {
    // If the other collider is already gone, this passes null and OnDragExitCollided returns
    // without telling the controller.
    if (ZovMoveCollider* owner = m_moveCollider.Get()) owner->OnDragExitCollided(this, other.Get());
}

void ZovMoveColliderPart::OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) {
    if (ZovMoveCollider* owner = m_moveCollider.Get()) owner->OnSubPartColEnter(subpart, otherArea);
}

void ZovMoveColliderPart::OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) {
    if (ZovMoveCollider* owner = m_moveCollider.Get()) owner->OnSubPartColExit(subpart, otherArea);
}
