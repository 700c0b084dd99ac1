/*
 * Ties lamps, a press event and a trigger object together. The public fields are the described
 * data, and the private ones are worked out from them at initialisation and during updates.
 */
#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class IBlinkingTrigger;

// A button whose lamps blink while what it drives is ready; its press event sets that off.
class ZovBlinkingButton : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovBlinkingButton)

public:
    static constexpr float kBlinkInterval = 0.6f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void SetOn(bool on);
    bool IsOn() const { return m_isOn; }

    platform::Ref<platform::Node> m_lights;
    BaseReceiverEv m_eventReciever;
    platform::Ref<platform::Node> m_triggerObject;

private:
    IBlinkingTrigger* Trigger() const;

    // Null when m_triggerObject is unset or carries no trigger; a press then does nothing.
    platform::Ref<platform::Component> m_trigger;
    bool m_isOn = false;
    // SetOn empties it when the button goes off, which stops the toggling in UpdateComponent.
    std::optional<Timer> m_lightTimer;
};
