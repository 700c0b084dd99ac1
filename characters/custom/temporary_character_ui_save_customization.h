#pragma once
#include "characters/custom/character_ui_save_customization.h"

// Saves the design on show as the save button does, then opens the temporary scene straight away.
class TemporaryCharacterUISaveCustomization : public CharacterUISaveCustomization {
    QLLBY_COMPONENT(TemporaryCharacterUISaveCustomization)

public:
    static constexpr const char* kNextScene = "TemporaryScene";

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void SaveAndLeave();
};
