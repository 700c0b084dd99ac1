/*
 * Ties a part to the box on its own node and to the collider it reports to.
 */
#include "play/physics/colliders/zov_collideable_part.h"

#include "platform/core/node.h"
#include "play/physics/colliders/zov_collideable.h"

void ZovCollideablePart::InitCollideablePart(ZovCollideable* controller, CollideableData*) {
    m_boxCollider = node()->GetComponent<platform::BoxCollider2D>();
    m_collideable = controller;
}
