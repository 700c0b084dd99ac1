#pragma once
#include <vector>

namespace platform {
class Node;
}
class ZovGameController;
class ZovObject;

// The play scene's overlay (buttons, character side panel), as the play scene drives it.
class IGameplayOverlay {
public:
    virtual ~IGameplayOverlay() = default;
    virtual void SetGameController(ZovGameController* controller) = 0;
    // Adds the play objects that live on the overlay to the scene's list.
    virtual void OnAddObjOutsideGameContent(std::vector<ZovObject*>& objects) = 0;
    // The node of the character side panel; null without one.
    virtual platform::Node* CharPanel() const = 0;
    // An overlay button is held (or let go): no touch reaches the scene while one is held.
    virtual void OnButtonPressed(bool isPressed) = 0;
};
