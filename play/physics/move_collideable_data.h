#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/physics/collideable_data.h"
#include "play/physics/object_type.h"

class ZovMoveColliderPart;

// The one part of a move collider and the object's kinds (an object may have several).
class MoveCollideableData : public CollideableData {
public:
    // The part is a scene reference: authored on the collider, absent from event and save records.
    void Describe(platform::Fields& f) override;

    platform::Ref<ZovMoveColliderPart> m_moveColliderPart;
    std::vector<ObjectType> m_objectType;
};
