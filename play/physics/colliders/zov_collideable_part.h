/*
 * Holds the two links that box parts of a collider have in common, one to the box and one to the
 * collider. Both are empty until InitCollideablePart has run.
 */
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider_2d.h"

class CollideableData;
class ZovCollideable;

// A box of a collider component, on its own node.
class ZovCollideablePart : public platform::Behaviour {
public:
    // An override calls this version first if it reads either link.
    virtual void InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData);

    platform::BoxCollider2D* BoxCollider() const { return m_boxCollider.Get(); }
    ZovCollideable* Collideable() const { return m_collideable.Get(); }

protected:
    ZovCollideablePart() = default;

    platform::Ref<platform::BoxCollider2D> m_boxCollider;
    platform::Ref<ZovCollideable> m_collideable;
};
