/*
 * Declares a machine whose state is a busy flag, a count and an optional timer, all set by a tap
 * and wound down by UpdateComponent through Tick. The door, display and shaker are references
 * filled from scene data, and the code carries on without any that are null.
 */
#pragma once
#include <optional>
#include <string>

#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovAutoTweenShake;
class ZovDoor;

// A washing machine: its button shuts the doors, shakes it through a five-second countdown and
// opens the main door at the end.
class ZovWashingMachine : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovWashingMachine)

public:
    static constexpr const char* kButton = "TapOn";
    static constexpr const char* kDigitalFont = "Fonts/digital-7 SDF";
    // Must stay between 0 and 9, because ShowCount puts a fixed "0:0" before it.
    static constexpr int kCountFrom = 5;
    static constexpr float kTickTime = 1;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    bool IsBusy() const { return m_isBusy; }
    int CountDown() const { return m_countDown; }

    platform::Ref<ZovDoor> m_doorController;
    // Index handed to ZovDoor::OpenDoor at the end of the cycle, which opens this one door even if
    // others were open before.
    int m_indexMainDoor = 0;
    platform::Ref<platform::Text> m_text;
    platform::Ref<ZovAutoTweenShake> m_shaker;

private:
    void ShowCount();
    void Tick();

    bool m_isBusy = false;
    int m_countDown = 0;
    // Holds a value just while a cycle runs; empty means there is nothing to count.
    std::optional<Timer> m_timer;
    platform::Ref<SfxManager> m_sfxManager;
};
