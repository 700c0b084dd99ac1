/*
 * Runs the two start-up phases of a collider: the base component's work first, then the derived
 * collider's own hook. The controller link is stored before InitCollideable, so that hook can
 * already use Controller() and CollisionController().
 */
#include "play/physics/colliders/zov_collideable.h"

#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/i_collision_controller.h"

void ZovCollideable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_controller = GameController();
    InitCollideable();
}

void ZovCollideable::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    AfterInitCollideable();
}

ICollisionController* ZovCollideable::CollisionController() const {
    ZovGameController* game = Controller();
    // The cast also gives null when the controller found does not implement the interface.
    return game ? dynamic_cast<ICollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
}
