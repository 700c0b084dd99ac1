#pragma once
#include <string>

namespace platform {
class Node;
}
class ZovGameController;

// What the play scene asks of the persister that keeps the current location's saved state.
class ILocationProgressPersister {
public:
    virtual ~ILocationProgressPersister() = default;
    virtual void SetScene(const std::string& sceneName, platform::Node* gameContent, platform::Node* gameplayGroup,
                          platform::Node* cameraMover) = 0;
    virtual void SetGamecontroller(ZovGameController* gameController) = 0;
    // False when the location has no save yet.
    virtual bool LoadProgress(bool isSync) = 0;
    // The location's built-in layout; with `saveAsProgress` it also becomes the first save.
    virtual void LoadDefault(bool saveAsProgress) = 0;
};
