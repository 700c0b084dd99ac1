/*
 * Finds the character behind a collider event, first through the owner of the touched collider
 * part and then through the component that raised it.
 */
#include "props/rides/dropped_character.h"

#include "characters/zov_character.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/colliders/zov_move_collider_part.h"

namespace rides {

ZovCharacter* DroppedCharacter(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) {
    ZovObject* object = nullptr;
    if (ZovMoveColliderPart* part = data.collidedPart1.Get())
        if (ZovCollideable* collideable = part->Collideable()) object = collideable->Owner();
    // Runs only if the part led to no object; an owner without a character still gives null, with
    // no second try.
    if (!object)
        if (auto* component = dynamic_cast<ZovComponentBase*>(moveCollider)) object = component->Owner();
    return object ? object->ComponentSystem().GetComponent<ZovCharacter>() : nullptr;
}

}  // namespace rides
