/*
 * Stands between the contacts of a dragged object's parts and the scene's collision controller.
 * Contacts come in from the move part, are checked against the object being dragged and go on to
 * the controller; without a controller they are dropped. In the other direction, SendEvent carries
 * the outcome of a rule to the objects on both sides.
 */
#include "play/physics/colliders/zov_move_collider.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/events/collision_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_collider_runtime_col_adder.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/on_collide_data.h"

QLLBY_REGISTER_COMPONENT(ZovMoveCollider);

namespace {
ZovObject* ObjectOf(platform::Collider2D* col) {
    platform::Node* n = col ? col->node() : nullptr;
    return n ? n->GetComponentInParent<ZovObject>(true) : nullptr;
}
}  // namespace

void ZovMoveCollider::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_moveCollideableData, m_collisionTriggers);
}

void ZovMoveCollider::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovCollideable::InitComponent(sceneStarter, sceneController);
    // Must follow the base call, which sets the controller link and runs InitCollideable. Any
    // earlier, CollisionController() would be null and the adder would return without adding a
    // rule.
    ZovColliderRuntimeColAdder adder(this);
}

void ZovMoveCollider::InitCollideable() {
    ZovMoveColliderPart* part = m_moveCollideableData.m_moveColliderPart.Get();
    if (!part) {
        platform::Log::Warning(node()->name(), ": ZovMoveCollider names no move part");
        return;
    }
    m_moveCollideableData.InitCollideableData(part->node()->name());
    part->InitCollideablePart(this, &m_moveCollideableData);
}

void ZovMoveCollider::OnDragCollided(ZovMoveColliderPart* draggedObjColliderPart, platform::Collider2D* otherObj) {
    ICollisionController* controller = CollisionController();
    if (!controller || !otherObj) return;
    ZovObject* dragged = controller->DraggedObj();
    ZovObject* other = ObjectOf(otherObj);
    // A collider below no ZovObject has a null object, which differs from the dragged one, so it
    // passes. The separate null test on the dragged object keeps a collider without an owner from
    // matching when nothing is dragged.
    if (other != dragged && dragged && dragged == Owner())
        controller->OnDragCollidedEnter(draggedObjColliderPart, otherObj);
}

void ZovMoveCollider::OnDragExitCollided(ZovMoveColliderPart* draggedObjColliderPart, platform::Collider2D* otherObj) {
    ICollisionController* controller = CollisionController();
    if (!controller || !otherObj) return;
    // Unlike on enter, the owner need not be the dragged object. An exit that arrives when
    // DraggedObj() is null is still passed on, provided the other collider belongs to an object.
    if (ObjectOf(otherObj) != controller->DraggedObj())
        controller->OnDragCollidedExit(draggedObjColliderPart, otherObj, DragColliderExitType::DragExit);
}

void ZovMoveCollider::OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) {
    if (ICollisionController* controller = CollisionController()) controller->OnSubPartColEnter(subpart, otherArea);
}

void ZovMoveCollider::OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) {
    if (ICollisionController* controller = CollisionController()) controller->OnSubPartColExit(subpart, otherArea);
}

void ZovMoveCollider::SendEvent(const CollisionData& colData, const OnCollideData& collisionData,
                                const std::string& collisionType) {
    // Event id "ev_col_Body_ShelfCol" with type "submit" goes out as
    // "ev_col_Body_ShelfCol_submit".
    CollisionSenderEv ev(BaseSenderEv(colData.m_senderEv.m_eventId + "_" + collisionType), collisionData);
    BroadcastEvent(ev);
    ZovObject* own = Owner();
    ZovCollideable* sides[] = {collisionData.m_collider.Get(), collisionData.m_otherCollider.Get()};
    // The own object may be on either side of the data, so both are tried. The first foreign
    // object gets the event and ends the search; if neither side has one, only the broadcast goes
    // out.
    for (ZovCollideable* side : sides) {
        ZovObject* obj = side ? side->Owner() : nullptr;
        if (obj && obj != own) {
            obj->OnReceiveEvent(ev, EventScope::Internal);
            return;
        }
    }
}
