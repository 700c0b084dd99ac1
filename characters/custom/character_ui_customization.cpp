/*
 * Finds the character below a section's node and loads saved designs into its view by id.
 * InitCharacterUICustomization has to run first; until then LoadCharacter does nothing and
 * CharacterID returns an empty string.
 */
#include "characters/custom/character_ui_customization.h"

#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(CharacterUICustomization);

void CharacterUICustomization::InitCharacterUICustomization(CharacterUIController*) {
    m_character = node() ? node()->GetComponentInChildren<ZovCharacter>(true) : nullptr;
}

void CharacterUICustomization::LoadCharacter(const std::string& id) {
    ZovCharacter* c = m_character.Get();
    if (ZovCharacterView* view = c ? c->CharacterView() : nullptr) view->LoadCharacterView(id);
}

std::string CharacterUICustomization::CharacterID() const {
    const ZovCharacter* c = m_character.Get();
    return c ? c->m_charId : std::string();
}
