#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/input/i_user_input_press.h"

// Sends events when a finger starts pressing its object, keeps holding it and lets go.
class ZovPressable : public ZovComponentActive, public IUserInputPress {
    QLLBY_COMPONENT(ZovPressable)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartPress() override;
    void OnPress(float dt) override;
    void OnReleasePress() override;

    float m_duration = 0;
    bool m_hasStartPressEv = false;
    BaseSenderEv m_startPressEv;
    bool m_hasHoldEv = false;
    BaseSenderEv m_holdEv;
    bool m_hasReleaseEv = false;
    BaseSenderEv m_releaseEv;
    // Held time adds up over presses and the hold event is sent once.
    bool m_isAdditive = false;

private:
    void Send(const BaseSenderEv& ev);

    std::optional<Timer> m_timer;
};
