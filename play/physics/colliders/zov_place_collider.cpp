/*
 * Adds a priority flag to the static collider's fields and, through a filer registered during
 * static initialisation, raises it in the owner's component bag.
 */
#include "play/physics/colliders/zov_place_collider.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object_components_controller.h"

QLLBY_REGISTER_COMPONENT(ZovPlaceCollider);

namespace {
// The bag's flag is never lowered here, so one low-priority place marks the whole object.
void FileLowPriority(ZovObjectComponentsController& bag, IComponent* component) {
    if (auto* place = platform::CachedCast<ZovPlaceCollider>(component); place && place->m_lowPriority)
        bag.IsLowPrioUnmoveCollider = true;
}
[[maybe_unused]] const bool kLowPriorityFiler = ZovObjectComponentsController::AddKindFiler(&FileLowPriority);
}  // namespace

void ZovPlaceCollider::Describe(platform::Fields& f) {
    ZovUnmoveCollider::Describe(f);
    QLLBY_FIELDS(f, m_lowPriority);
}
