#pragma once
#include <string>

#include "platform/core/behaviour.h"

class CharacterUIController;
class ZovCharacter;

// The large character of one section of the dressing page.
class CharacterUICustomization : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterUICustomization)

public:
    void Describe(platform::Fields&) override {}
    void InitCharacterUICustomization(CharacterUIController* controller);
    // The character takes that id and shows its saved design.
    void LoadCharacter(const std::string& id);
    ZovCharacter* Character() const { return m_character.Get(); }
    std::string CharacterID() const;

private:
    platform::Ref<ZovCharacter> m_character;
};
