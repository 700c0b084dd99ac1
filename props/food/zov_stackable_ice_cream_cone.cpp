/*
 * Counts a cone as filled when the base class says so or when its owner has a child object of
 * whatever kind.
 */
#include "props/food/zov_stackable_ice_cream_cone.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"

QLLBY_REGISTER_COMPONENT(ZovStackableIceCreamCone);

bool ZovStackableIceCreamCone::IceCreamExisted() const {
    if (ZovIceCreamCone::IceCreamExisted()) return true;
    ZovObject* owner = Owner();
    return owner && !owner->Parenting().Childs().empty();
}
