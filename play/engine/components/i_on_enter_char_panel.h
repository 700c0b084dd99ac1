#pragma once

// Told when its object is put into the character side panel.
class IOnEnterCharPanel {
public:
    virtual ~IOnEnterCharPanel() = default;
    virtual void OnEnterCharPanel() = 0;
};
