#pragma once
#include "play/engine/components/i_component_controller.h"

// A component controller that serves no component: test stand-ins override only what they observe.
class NullComponentController : public IComponentController {
public:
    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
};
