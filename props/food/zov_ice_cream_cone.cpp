/*
 * Describes a cone's ice place and reports whether it is full.
 */
#include "props/food/zov_ice_cream_cone.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovIceCreamCone);

void ZovIceCreamCone::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_iceCreamPlace);
}

bool ZovIceCreamCone::IceCreamExisted() const {
    const ZovUnmoveColliderPart* place = m_iceCreamPlace.Get();
    // A cone without an ice place reports false, the same as one whose place has room.
    return place && place->IsZovObjectChildFull();
}
