#pragma once
#include <optional>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/food/knob_turn.h"
#include "props/food/zov_cooker.h"

class SfxManager;
class ZovDoor;

// An oven: a tap on its knob (or on another listed area) closes its door, bakes what is inside
// for a while with sound and smoke, and opens the door again. Taps during a baking are ignored.
class ZovOven : public ZovCooker, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovOven)

public:
    static constexpr const char* kDoneSfx = "oven_done";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    virtual void OnStartCook(bool checkIfFoodExist);
    virtual void OnDoneCook();
    void AnimateButton(float to, std::function<void()> onDone = {});

    bool IsBaking() const { return m_cookTimer.has_value(); }

    platform::Ref<ZovDoor> m_doorController;
    float m_cookDuration = 3.0f;
    platform::Ref<ZovTapArea> m_switchButton;
    std::vector<platform::Ref<ZovTapArea>> m_otherTapAreaForCook;
    SfxData m_onCookSfx{"oven_on", ""};

protected:
    static bool IsArea(const platform::Ref<ZovTapArea>& area, const platform::Collider2D* pressed);
    // The oven's own initialisation, which the pizza oven runs before its own.
    void InitOven(ISceneStarter* sceneStarter, ZovSceneController* sceneController);
    void StartBaking();

    platform::Ref<SfxManager> m_sfxManager;
    KnobTurn m_knob;

private:
    std::optional<Timer> m_cookTimer;
};
