#pragma once

class IPlayCharacter;

// The character side panel that parks characters dropped onto it.
class ICharPanel {
public:
    virtual ~ICharPanel() = default;
    virtual void AddChar(IPlayCharacter* character) = 0;
    // True while the panel is open.
    virtual bool IsShown() const = 0;
};
