/*
 * Blinks lamps for as long as a linked trigger reports itself active, and fires that trigger when
 * the button's event arrives. InitComponent looks the trigger up; UpdateComponent then polls it
 * and hands the answer to SetOn, which starts or stops the blink timer.
 */
#include "props/nature/zov_blinking_button.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/nature/i_blinking_trigger.h"

QLLBY_REGISTER_COMPONENT(ZovBlinkingButton);

void ZovBlinkingButton::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_lights, m_eventReciever, m_triggerObject);
}

IBlinkingTrigger* ZovBlinkingButton::Trigger() const { return dynamic_cast<IBlinkingTrigger*>(m_trigger.Get()); }

void ZovBlinkingButton::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_trigger = nullptr;
    if (platform::Node* object = m_triggerObject.Get())
        for (const auto& c : object->components())
            if (dynamic_cast<IBlinkingTrigger*>(c.get())) {
                // The first component that implements the interface wins; it is kept as a plain
                // component and cast back in Trigger on use.
                m_trigger = c.get();
                break;
            }
    IBlinkingTrigger* trigger = Trigger();
    m_isOn = trigger && trigger->GetActiveTrigger();
    if (m_isOn) {
        m_lightTimer.emplace(kBlinkInterval);
    } else if (platform::Node* lights = m_lights.Get()) {
        lights->SetActive(false);
    }
}

void ZovBlinkingButton::UpdateComponent(float dt) {
    if (m_lightTimer && !m_lightTimer->UpdateTimer(dt)) {
        // Re-armed for a full interval at each toggle, so the lamps are lit 0.6 s and dark 0.6 s,
        // a cycle of about 1.2 s.
        m_lightTimer.emplace(kBlinkInterval);
        if (platform::Node* lights = m_lights.Get()) lights->SetActive(!lights->activeSelf());
    }
    if (IBlinkingTrigger* trigger = Trigger()) SetOn(trigger->GetActiveTrigger());
}

void ZovBlinkingButton::SetOn(bool on) {
    // UpdateComponent calls this on every update; without the early return the timer would restart
    // each time and the lamps would not blink.
    if (on == m_isOn) return;
    m_isOn = on;
    if (on)
        m_lightTimer.emplace(kBlinkInterval);
    else
        m_lightTimer.reset();
    if (platform::Node* lights = m_lights.Get()) lights->SetActive(on);
}

bool ZovBlinkingButton::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    IBlinkingTrigger* trigger = Trigger();
    if (!m_eventReciever.Matches(ev, scope, false) || !m_isOn || !trigger) return false;
    trigger->DoTrigger();
    return true;
}
