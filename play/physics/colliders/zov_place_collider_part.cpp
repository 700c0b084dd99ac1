/*
 * Describes a place part and, at scene start, reports the objects parented under its node to the
 * collision controller as stuck there. The controller is reached through the owning static
 * collider, so InitChildCount does nothing until InitCollideablePart has linked the part.
 */
#include "play/physics/colliders/zov_place_collider_part.h"

#include <vector>

#include "framework/ext/value/string_ext.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_utils.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovPlaceColliderPart);

void ZovPlaceColliderPart::Describe(platform::Fields& f) {
    ZovUnmoveColliderPart::Describe(f);
    QLLBY_FIELDS(f, m_surfacePart, m_isSurfaceColForChar);
}

void ZovPlaceColliderPart::InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) {
    ZovUnmoveColliderPart::InitCollideablePart(controller, collideableData);
}

void ZovPlaceColliderPart::InitChildCount() {
    ZovUnmoveCollider* owner = UnmoveCollider();
    ICollisionController* controller = owner ? owner->CollisionController() : nullptr;
    if (!controller) return;
    const std::string& name = node()->name();
    // A snapshot: recording may re-parent objects.
    std::vector<platform::Ref<ZovObject>> lying;
    // Looks at direct children only; an object nested under another object is not taken as lying
    // in this place.
    for (int i = 0; i < node()->childCount(); ++i)
        if (ZovObject* obj = node()->GetChild(i)->GetComponent<ZovObject>()) lying.emplace_back(obj);
    for (auto& ref : lying) {
        ZovObject* obj = ref.Get();
        if (!obj) continue;
        std::vector<ZovMoveCollider*> colliders;
        ZovUtils::GetComponentsInTransform(obj, obj->node(), colliders);
        for (ZovMoveCollider* collider : colliders)
            for (const CollisionData& rule : collider->m_collisionTriggers)
                // The same matcher as a live touch, so a reload records what the place held.
                if (StringExt::Matches(name, rule.m_otherColliderId, rule.m_comparisonOther)) {
                    // An object with two matching colliders still counts once, because the
                    // controller skips a second record of the same object and place.
                    controller->InitLastStickedData(this, collider);
                    break;
                }
    }
}
