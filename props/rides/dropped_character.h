#pragma once

class IMoveColliderTrigger;
class ZovCharacter;
struct ColliderTriggerData;

namespace rides {

// The character of the object put on or taken off a ride's place, or null.
ZovCharacter* DroppedCharacter(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data);

}  // namespace rides
