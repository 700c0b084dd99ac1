#include "props/rides/zov_cement.h"

#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"

QLLBY_REGISTER_COMPONENT(ZovCement);

void ZovCement::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    ZovGameController* game = GameController();
    m_destructionController =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
}

void ZovCement::Trashing() {
    // The controller lives as long as the scene that holds the lump.
    if (m_destructionController && Owner()) m_destructionController->ToTrash(Owner());
}
