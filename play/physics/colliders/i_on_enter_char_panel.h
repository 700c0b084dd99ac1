#pragma once

// Every object below a character put into the character side panel.
class IOnEnterCharPanel {
public:
    virtual ~IOnEnterCharPanel() = default;
    virtual void OnEnterCharPanel() = 0;
};
