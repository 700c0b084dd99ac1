#pragma once

class ISceneStarter;
class IViewManager;

// Something a screen manager sets up with its view manager when the scene initialises.
class IViewComponent {
public:
    virtual ~IViewComponent() = default;
    virtual void Setup(ISceneStarter* sceneStarter, IViewManager* viewManager) = 0;
};
