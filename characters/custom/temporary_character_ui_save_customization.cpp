#include "characters/custom/temporary_character_ui_save_customization.h"

#include "characters/custom/character_ui_controller.h"
#include "platform/core/app.h"
#include "platform/core/scene_manager.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(TemporaryCharacterUISaveCustomization);

bool TemporaryCharacterUISaveCustomization::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    if (!m_onSaveEvent.Matches(ev, scope, false)) return false;
    SaveAndLeave();
    return true;
}

void TemporaryCharacterUISaveCustomization::SaveAndLeave() {
    CharacterUIController* controller = m_controller.Get();
    if (!controller) {
        platform::Log::Warning("TemporaryCharacterUISaveCustomization: saving works only on the customisation screen");
        return;
    }
    // The same writes in the same order as the save button: the trash and moved-object lists
    // must match the record, or objects taken off or put on here would be lost.
    if (ZovCharacter* target = ShownTarget()) controller->SaveDesign(target);
    if (platform::App* app = platform::App::Current()) app->scenes().LoadScene(kNextScene);
}
