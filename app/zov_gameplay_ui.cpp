/*
 * Connects the overlay to the play scene in both directions: its play objects go into the scene's
 * list, and its button presses go to the input controller. Presses have no effect until
 * SetGameController has supplied a controller.
 */
#include "app/zov_gameplay_ui.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovGameplayUI);

void ZovGameplayUI::Describe(platform::Fields& f) { f.Field("m_charPanel", m_charPanel); }

void ZovGameplayUI::OnAddObjOutsideGameContent(std::vector<ZovObject*>& objects) {
    // With children A and B and a list holding X, the inserts give A, X and then B, A, X.
    for (ZovObject* o : node()->GetComponentsInChildren<ZovObject>(true)) objects.insert(objects.begin(), o);
}

void ZovGameplayUI::SetGameController(ZovGameController* controller) { m_gameController = controller; }

void ZovGameplayUI::OnButtonPressed(bool isPressed) {
    ZovGameController* game = m_gameController.Get();
    if (ZovUserInputController* input = game ? game->GetUserInputController() : nullptr)
        input->SetUIPointerDown(isPressed);
}
