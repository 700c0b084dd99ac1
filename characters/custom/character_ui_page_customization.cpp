/*
 * Shows the section that suits the active character and loads that character into it.
 * InitCharacterUIPage looks up the customisation component of both sections once, and ShowPage
 * then picks section, buttons and component by a single adult test so that the three belong
 * together.
 */
#include "characters/custom/character_ui_page_customization.h"

#include "app/ui/zov_ui_button_group.h"
#include "characters/custom/character_ui_controller.h"
#include "characters/custom/character_ui_customization.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(CharacterUIPageCustomization);

void CharacterUIPageCustomization::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_adultSection, m_adultButtonGroup, m_kidSection, m_kidButtonGroup);
}

void CharacterUIPageCustomization::InitCharacterUIPage(CharacterUIController* controller) {
    m_controller = controller;
    // Gives null for a missing section or component, which ShowPage later skips.
    auto take = [controller](platform::Node* section) -> CharacterUICustomization* {
        CharacterUICustomization* c = section ? section->GetComponent<CharacterUICustomization>() : nullptr;
        if (c) c->InitCharacterUICustomization(controller);
        return c;
    };
    m_adultCustomization = take(m_adultSection.Get());
    m_kidCustomization = take(m_kidSection.Get());
}

void CharacterUIPageCustomization::ShowPage() {
    if (node()) node()->SetActive(true);
    CharacterUIController* controller = m_controller.Get();
    const std::string id = controller ? controller->ActiveCharID() : std::string();
    // An id such as "adult_2" picks the adult set. Without a controller the id is empty, which
    // picks the kid set.
    const bool adult = IsAdultId(id);
    platform::Node* section = (adult ? m_adultSection : m_kidSection).Get();
    ZovUIButtonGroup* buttons = (adult ? m_adultButtonGroup : m_kidButtonGroup).Get();
    CharacterUICustomization* target = (adult ? m_adultCustomization : m_kidCustomization).Get();
    // Only the chosen section is switched on and the other is left as it is; HidePage is what
    // turns both off between visits.
    if (section) section->SetActive(true);
    if (buttons) buttons->BroadcastButtonEvent();
    if (target) target->LoadCharacter(id);
}

void CharacterUIPageCustomization::HidePage() {
    if (node()) node()->SetActive(false);
    if (platform::Node* n = m_adultSection.Get()) n->SetActive(false);
    if (platform::Node* n = m_kidSection.Get()) n->SetActive(false);
}
