/*
 * Gives the selection page the interface through which the controller switches pages, and keeps
 * the controller it is handed, so Controller() returns null until InitCharacterUIPage has run.
 */
#pragma once
#include "characters/custom/i_character_ui_page.h"
#include "platform/core/behaviour.h"

// The page listing every character.
class CharacterUIPageSelection : public platform::Behaviour, public ICharacterUIPage {
    QLLBY_COMPONENT(CharacterUIPageSelection)

public:
    void Describe(platform::Fields&) override {}
    CharacterUIController* Controller() const override { return m_controller.Get(); }
    void InitCharacterUIPage(CharacterUIController* controller) override { m_controller = controller; }
    void ShowPage() override;
    void HidePage() override;

private:
    platform::Ref<CharacterUIController> m_controller;
};
