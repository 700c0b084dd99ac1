#pragma once

class ZovCharacter;

// The character side panel that parks characters dropped onto it.
class ICharPanel {
public:
    virtual ~ICharPanel() = default;
    virtual void AddChar(ZovCharacter* character) = 0;
};
