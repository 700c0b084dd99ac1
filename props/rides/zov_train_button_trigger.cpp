/*
 * Squashes a button node while it is held and, on release, restores it, plays a click and calls
 * the subscribed listeners if the machine is on.
 */
#include "props/rides/zov_train_button_trigger.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovTrainButtonTrigger);

void ZovTrainButtonTrigger::Describe(platform::Fields& f) {
    ZovGameMachine::Describe(f);
    QLLBY_FIELDS(f, m_button, m_onPressScale);
}

void ZovTrainButtonTrigger::AfterInitComponent() {
    ZovGameMachine::AfterInitComponent();
    // Taken before any press, because a release restores exactly this scale.
    if (platform::Node* button = m_button.Get()) m_defaultScale = button->localScale();
}

void ZovTrainButtonTrigger::OnStartPress() {
    if (platform::Node* button = m_button.Get()) button->SetLocalScale({m_onPressScale.x, m_onPressScale.y, m_defaultScale.z});
}

void ZovTrainButtonTrigger::OnReleasePress() {
    PlaySfx("button", false);
    if (platform::Node* button = m_button.Get()) button->SetLocalScale(m_defaultScale);
    // The click and the scale reset come first, so the button responds even when the machine is
    // off.
    if (!m_isOn) return;
    // A copy: a listener may subscribe another.
    const auto listeners = OnPressTrigger;
    for (const auto& listener : listeners)
        if (listener) listener();
}
