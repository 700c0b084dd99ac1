/*
 * Releases the owning object from its parent by force, ends its drag motion and makes it jump if
 * it has a gravity component.
 */
#include "props/nature/zov_fishing_hook.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/gravity/zov_gravityable.h"

QLLBY_REGISTER_COMPONENT(ZovFishingHook);

void ZovFishingHook::Deattach() {
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    owner->Motion().OnEndDrag();
    if (auto* gravity = owner->ComponentSystem().GetComponent<ZovGravityable>()) gravity->Jump();
}
