/*
 * On a matching event, saves the character on show through the screen's controller and then
 * returns to the selection page. InitComponent supplies that controller, and ShownTarget decides
 * which character is meant.
 */
#include "characters/custom/character_ui_save_customization.h"

#include "characters/custom/character_ui_controller.h"
#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(CharacterUISaveCustomization);

void CharacterUISaveCustomization::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_targetSaveCharacter, m_onSaveEvent);
}

void CharacterUISaveCustomization::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // Under any other kind of scene controller the cast gives null, and SaveCharacter then only
    // logs a warning.
    m_controller = dynamic_cast<CharacterUIController*>(sceneController);
}

bool CharacterUISaveCustomization::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    if (!m_onSaveEvent.Matches(ev, scope, false)) return false;
    SaveCharacter();
    // The event counts as handled even if nothing could be saved.
    return true;
}

ZovCharacter* CharacterUISaveCustomization::ShownTarget() const {
    for (const auto& r : m_targetSaveCharacter)
        if (ZovCharacter* c = r.Get(); c && c->node() && c->node()->activeInHierarchy()) return c;
    return nullptr;
}

void CharacterUISaveCustomization::SaveCharacter() {
    CharacterUIController* controller = m_controller.Get();
    if (!controller) {
        platform::Log::Warning("CharacterUISaveCustomization: saving works only on the customisation screen");
        return;
    }
    ZovCharacter* target = ShownTarget();
    if (!target || !controller->SaveDesign(target)) return;
    // Saving has to come before this call, which makes the list's character show its saved design
    // again; in the reverse order it would show the old one. A failed save stays on the current
    // page.
    controller->ToSelectionPageAndReload(target->m_charId);
}
