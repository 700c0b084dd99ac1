#pragma once

// Told when its object is taken out of the character side panel.
class IOnExitCharPanel {
public:
    virtual ~IOnExitCharPanel() = default;
    virtual void OnExitCharPanel() = 0;
};
