#pragma once
#include "platform/core/object.h"
#include "play/physics/move_collideable_data.h"
#include "play/physics/unmove_collideable_data.h"

class ZovCollideable;
class ZovPlaceCollider;

// The two sides of a touch, carried by collision events.
struct OnCollideData {
    // The colliders are linked by the collision controller at run time, never read from a record.
    void Describe(platform::Fields& f) {
        f.Field("m_colliderData", m_colliderData);
        f.Field("m_otherColliderData", m_otherColliderData);
    }

    platform::Ref<ZovCollideable> m_collider;
    MoveCollideableData m_colliderData;
    platform::Ref<ZovPlaceCollider> m_otherCollider;
    UnmoveCollideableData m_otherColliderData;
};
