#pragma once
#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"

class ZovGameController;

// The play scene's referee for liquids: which dragged glass or pitcher is refilled or poured
// into by whom.
class ZovDrinkController : public IComponentController {
public:
    explicit ZovDrinkController(ZovGameController* gameController);

    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    ZovGameController* GameController() const { return m_gameController.Get(); }

private:
    platform::Ref<ZovGameController> m_gameController;
};
