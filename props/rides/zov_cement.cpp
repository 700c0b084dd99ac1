/*
 * Hands the lump's owner object to the destruction controller, and does nothing when the game,
 * that controller or the owner is not there.
 */
#include "props/rides/zov_cement.h"

#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"

QLLBY_REGISTER_COMPONENT(ZovCement);

void ZovCement::Trashing() {
    ZovGameController* game = GameController();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (destruction && Owner()) destruction->ToTrash(Owner());
}
