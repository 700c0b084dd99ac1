#pragma once

// Every object below a character taken out of the character side panel.
class IOnExitCharPanel {
public:
    virtual ~IOnExitCharPanel() = default;
    virtual void OnExitCharPanel() = 0;
};
