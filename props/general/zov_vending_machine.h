#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/drink_data.h"
#include "tween/easing/interpolation_float.h"

class SfxManager;
class ZovSurfacePart;

// A drinks machine: its lever switches it on, and each drink button gives one drink from its slot
// and switches the machine off again.
class ZovVendingMachine : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovVendingMachine)

public:
    static constexpr float kOffAngle = 0;
    static constexpr float kOnAngle = -90;
    static constexpr float kSwitchOnTime = 0.2f;
    static constexpr float kSwitchOffTime = 0.1f;
    static constexpr float kLightInterval = 0.6f;
    static constexpr float kHandOutDelay = 0.1f;
    static constexpr std::string_view kOnArea = "TapAreaOn";
    static constexpr std::string_view kDrinkArea = "TapAreaDrink";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void SetOn(bool isOn);
    bool IsOn() const { return m_isOn; }
    // The slot number (from 1) a drink button's name ends in; 0 when it ends in none.
    static int SlotNumber(std::string_view areaName);

    std::vector<DrinkData> m_drinks;
    platform::Ref<platform::Node> m_lights;
    platform::Ref<platform::Node> m_switch;
    platform::Ref<ZovSurfacePart> m_vendingMachineSurface;

private:
    platform::Routine HandOut(size_t slot);

    std::unique_ptr<InterpolationFloat> m_interRotation;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isOn = false;
    std::optional<Timer> m_lightTimer;
};
