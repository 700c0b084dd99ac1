/*
 * Lets an animal swallow food dropped on its mouth. OnSubmitItem checks the place's name and the
 * dropped item's type, then asks the scene's destruction controller to stick the food to the mouth
 * and destroy it.
 */
#include "props/nature/zov_animal.h"

#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovAnimal);

void ZovAnimal::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    // Read after InitActive has received the scene controller, and kept for the later drops.
    m_gameController = GameController();
}

bool ZovAnimal::IsAnimal(ZovObject* obj) {
    return obj && obj->ComponentSystem().GetComponent<ZovAnimal>() != nullptr;
}

void ZovAnimal::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* food = colliderData.collidedPart1.Get();
    auto* mouth = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    ZovMoveCollider* mover = food ? food->MoveCollider() : nullptr;
    // The mouth must be a ZovPlaceColliderPart on a node with the exact mouth name; drops on the
    // animal's other places end here.
    if (!mover || !mouth || !colliderData.checker || mouth->node()->name() != kMouthPlace) return;
    // The checker decides what counts as food, so this is not a plain comparison of types.
    if (!colliderData.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Food)) return;
    ZovGameController* game = m_gameController.Get();
    // Without a play scene, or with a controller that cannot stick and destroy, the food is left
    // as it is.
    if (auto* destruction = game ? dynamic_cast<IStickAndDestroyer*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr)
        destruction->StickAndDestroy(food, mouth, nullptr);
}
