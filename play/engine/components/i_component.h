#pragma once
#include <string>

class ISceneStarter;
class ZovObject;
class ZovSceneController;

// A play component: its id, its object and its life-cycle steps.
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual const std::string& ComponentId() const = 0;
    virtual void SetComponentId(std::string id) = 0;
    virtual ZovObject* Owner() const = 0;
    virtual void SetOwner(ZovObject* owner) = 0;
    virtual void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) = 0;
    virtual void AfterInitComponent() = 0;
    virtual void OnStartGame() = 0;
};
