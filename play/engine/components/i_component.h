#pragma once
#include <string>

#include "platform/core/component.h"
#include "play/engine/components/i_component_saveable.h"

class IActiveComponent;
class ISceneStarter;
class IUpdateableComponent;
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

    // The component's other faces, each answered by the interface that has it, so that filing a
    // component needs no cast through the virtual base; null where it has none.
    virtual platform::Component* ComponentFace() { return dynamic_cast<platform::Component*>(this); }
    virtual IActiveComponent* ActiveFace() { return nullptr; }
    virtual IUpdateableComponent* UpdateableFace() { return nullptr; }
    virtual IComponentSaveable* SaveableFace() { return dynamic_cast<IComponentSaveable*>(this); }
};
