/*
 * Picks the alignment point for a stuck object: (0, 0) without a part, the part's own position for
 * ordinary parts, and for the two hand parts a fixed offset from the owner's "Parts" node, as long
 * as that node can be reached.
 */
#include "play/physics/stick/stickable_target_pos_generator.h"

#include "framework/ext/value/unicode_text.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

using platform::Vector2;

Vector2 StickableTargetPosGenerator::GetPos(ZovUnmoveColliderPart* stickedTo) const {
    if (!stickedTo) return {0, 0};
    const platform::Vector3 own = stickedTo->node()->position();
    const std::string& name = stickedTo->node()->name();
    const bool right = name == "HandRightCollider";
    if (!right && name != "HandLeftCollider") return {own.x, own.y};
    ZovUnmoveCollider* collider = stickedTo->UnmoveCollider();
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    platform::Node* parts = owner ? owner->Parts().Trans() : nullptr;
    if (!parts) return {own.x, own.y};
    const bool kid = UnicodeText::ToLowerAscii(owner->node()->name()).find("kid") != std::string::npos;
    Vector2 offset = kid ? kKidHandOffset : kHandOffset;
    // The offsets are written for the right hand, so the left one mirrors x: (0.986, -0.2) becomes
    // (-0.986, -0.2).
    if (!right) offset.x = -offset.x;
    const platform::Vector3 p = parts->position();
    return Vector2(p.x, p.y) + offset;
}
