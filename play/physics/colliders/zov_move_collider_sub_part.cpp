/*
 * Passes the start and end of an overlap on a small trigger box to the move part it belongs to.
 * InitZovMoveColliderSubPart must run first: until it sets the link, and once the part is gone,
 * overlaps are dropped.
 */
#include "play/physics/colliders/zov_move_collider_sub_part.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_move_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovMoveColliderSubPart);

void ZovMoveColliderSubPart::InitZovMoveColliderSubPart(ZovMoveColliderPart* colliderPart) {
    m_colliderPart = colliderPart;
    m_boxCollider = node()->GetComponent<platform::BoxCollider2D>();
}

void ZovMoveColliderSubPart::OnTriggerEnter2D(platform::Collider2D* other) {
    if (ZovMoveColliderPart* part = m_colliderPart.Get()) part->OnSubPartColEnter(this, other);
}

void ZovMoveColliderSubPart::OnTriggerExit2D(const platform::Ref<platform::Collider2D>& other) {
    if (ZovMoveColliderPart* part = m_colliderPart.Get()) part->OnSubPartColExit(this, other.Get());
}
