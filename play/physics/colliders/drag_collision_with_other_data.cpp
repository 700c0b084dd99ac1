/*
 * Measures how far apart the two boxes of a touch are. Each call goes from the stored parts to
 * their boxes and reads the bounds afresh, so nothing here needs updating while a part moves.
 */
#include "play/physics/colliders/drag_collision_with_other_data.h"

#include "platform/core/vector2.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"

DragCollisionWithOtherData::DragCollisionWithOtherData(ZovMoveColliderPart* colliderPart1,
                                                       ZovPlaceColliderPart* colliderPart2, bool isTrigger,
                                                       float needBottomDistance)
    : m_colliderPart1(colliderPart1),
      m_colliderPart2(colliderPart2),
      m_isTrigger(isTrigger),
      m_needBottomDistance(needBottomDistance) {}

float DragCollisionWithOtherData::Distance() const {
    ZovMoveColliderPart* a = m_colliderPart1.Get();
    ZovPlaceColliderPart* b = m_colliderPart2.Get();
    platform::BoxCollider2D* boxA = a ? a->BoxCollider() : nullptr;
    platform::BoxCollider2D* boxB = b ? b->BoxCollider() : nullptr;
    if (!boxA || !boxB) return 0;
    const platform::Vector3 ca = boxA->bounds().center;
    const platform::Vector3 cb = boxB->bounds().center;
    // Depth is left out: centres (0, 0, 5) and (3, 4, 0) give 5, whatever their z values.
    return platform::Vector2::Distance({ca.x, ca.y}, {cb.x, cb.y});
}
