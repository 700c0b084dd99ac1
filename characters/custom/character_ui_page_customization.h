/*
 * Holds two parallel sets of section, button group and customisation component, and picks one by
 * the prefix of the character id. Sections and button groups are described fields, while the
 * components are looked up from the sections, so InitCharacterUIPage has to come before ShowPage.
 */
#pragma once
#include "characters/custom/i_character_ui_page.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"

class CharacterUICustomization;
class ZovUIButtonGroup;

// The dressing page: the adult section for ids starting with "adult", the kid section otherwise.
class CharacterUIPageCustomization : public platform::Behaviour, public ICharacterUIPage {
    QLLBY_COMPONENT(CharacterUIPageCustomization)

public:
    void Describe(platform::Fields& f) override;
    CharacterUIController* Controller() const override { return m_controller.Get(); }
    void InitCharacterUIPage(CharacterUIController* controller) override;
    void ShowPage() override;
    void HidePage() override;

    // The test is case-sensitive: "adult1" passes, but "Adult1" and an empty id count as kid.
    static bool IsAdultId(const std::string& id) { return id.starts_with("adult"); }

    platform::Ref<platform::Node> m_adultSection;
    platform::Ref<ZovUIButtonGroup> m_adultButtonGroup;
    platform::Ref<platform::Node> m_kidSection;
    platform::Ref<ZovUIButtonGroup> m_kidButtonGroup;

private:
    platform::Ref<CharacterUIController> m_controller;
    platform::Ref<CharacterUICustomization> m_adultCustomization;
    platform::Ref<CharacterUICustomization> m_kidCustomization;
};
