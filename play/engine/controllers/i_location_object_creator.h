#pragma once
#include <string>

namespace platform {
class Component;
class Node;
}  // namespace platform
class ILocationProgressPersister;

// What the play scene asks of the service that rebuilds a location's objects from its data.
class ILocationObjectCreator {
public:
    virtual ~ILocationObjectCreator() = default;
    virtual void CreateObjects(const std::string& sceneName, ILocationProgressPersister* persister,
                               platform::Node* gameContent, platform::Node* gameplayGroup,
                               platform::Node* cameraMover) = 0;
    // The location's ground under the gameplay group, or null.
    virtual platform::Component* GetSurface(platform::Node* gameplayGroup) = 0;
    virtual void SetScaleAndRotationLoadedObject() = 0;
    // Gives the restored components their saved state.
    virtual void ComponentsLoad() = 0;
};
