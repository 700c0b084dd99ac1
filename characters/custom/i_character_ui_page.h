/*
 * An interface through which a controller can set up, show and hide a page without knowing its
 * concrete class.
 */
#pragma once

class CharacterUIController;

// One page of the customisation screen.
class ICharacterUIPage {
public:
    virtual ~ICharacterUIPage() = default;
    virtual CharacterUIController* Controller() const = 0;
    virtual void InitCharacterUIPage(CharacterUIController* controller) = 0;
    virtual void ShowPage() = 0;
    virtual void HidePage() = 0;
};
