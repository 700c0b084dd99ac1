#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class ICollisionController;
class ZovGameController;

// The base of the collider components of a play object.
class ZovCollideable : public ZovComponentActive {
public:
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;

    virtual void InitCollideable() {}
    virtual void AfterInitCollideable() {}

    // The play scene's controller; null when another scene controller initialised the collider.
    ZovGameController* Controller() const { return m_controller.Get(); }
    // The scene's collision controller; null outside a play scene or in one without it.
    ICollisionController* CollisionController() const;

protected:
    ZovCollideable() = default;

private:
    platform::Ref<ZovGameController> m_controller;
};
