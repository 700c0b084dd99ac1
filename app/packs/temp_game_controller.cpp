/*
 * Forwards the scene controller's update and teardown calls to the pack sprite loader controller
 * it references, and skips the call when that reference yields null.
 */
#include "app/packs/temp_game_controller.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TempGameController);

void TempGameController::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_spriteLoaderController);
}

void TempGameController::UpdateSceneController(float) {
    if (auto* c = m_spriteLoaderController.Get()) c->UpdateAllSpriteListing();
}

void TempGameController::DestroySceneController() {
    if (auto* c = m_spriteLoaderController.Get()) c->Dispose();
}
