#pragma once

class IComponent;

// A play-scene service that serves the components of the scene's objects.
class IComponentController {
public:
    virtual ~IComponentController() = default;
    // Offered every component at initialisation; the controller keeps the kinds it handles.
    virtual void RetainComponent(IComponent* component) = 0;
    virtual void AfterRetainedComponent(IComponent* component) = 0;
    virtual void UpdateController(float dt) = 0;
    virtual void OnStartGame() = 0;
    virtual void OnExitGame() = 0;
};
