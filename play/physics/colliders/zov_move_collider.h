#pragma once
#include <string>
#include <vector>

#include "play/physics/colliders/collision_data.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/move_collideable_data.h"

namespace platform {
class Collider2D;
}
struct OnCollideData;
class ZovMoveColliderPart;
class ZovMoveColliderSubPart;

// The collider of an object the child can drag: one part, the object's kinds and its collision
// rules (authored first, then those its kinds bring from the scene's type table).
class ZovMoveCollider : public ZovCollideable {
    QLLBY_COMPONENT(ZovMoveCollider)

public:
    void Describe(platform::Fields& f) override;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void InitCollideable() override;

    bool IsAccessible() const { return IsActive(); }

    // Only the dragged object's own part touches, and never its own object's parts.
    void OnDragCollided(ZovMoveColliderPart* draggedObjColliderPart, platform::Collider2D* otherObj);
    void OnDragExitCollided(ZovMoveColliderPart* draggedObjColliderPart, platform::Collider2D* otherObj);
    void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea);
    void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea);
    // Broadcasts "<rule's event>_<collisionType>", then hands it to the other side's object.
    void SendEvent(const CollisionData& colData, const OnCollideData& collisionData, const std::string& collisionType);

    MoveCollideableData m_moveCollideableData;
    std::vector<CollisionData> m_collisionTriggers;
};
