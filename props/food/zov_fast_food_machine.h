#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/food/fast_food_machine_property.h"

class SfxManager;

// A machine of buttons: each press runs that button's press tween, hands out its next item and
// runs its return tween; a button ignores presses while its own animation runs.
class ZovFastFoodMachine : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovFastFoodMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    bool IsAnimating(size_t entry) const;

    std::vector<FastFoodMachineProperty> m_properties;

private:
    void Pressed(size_t entry);
    void Returned(size_t entry);

    platform::Ref<SfxManager> m_sfxManager;
    // Entries whose animation runs.
    std::vector<size_t> m_activeProp;
};
