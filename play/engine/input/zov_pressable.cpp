/*
 * Turns a held finger into press, hold and release events, sent only while the component is
 * active; InitComponent must run first, since it creates the hold timer.
 */
#include "play/engine/input/zov_pressable.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovPressable);

void ZovPressable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_duration, m_hasStartPressEv, m_startPressEv, m_hasHoldEv, m_holdEv, m_hasReleaseEv, m_releaseEv,
                 m_isAdditive);
}

void ZovPressable::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_timer.emplace(m_duration);
}

// Broadcasting stamps a sender id, so a copy goes out and the authored event stays as it was.
void ZovPressable::Send(const BaseSenderEv& ev) {
    BaseSenderEv copy = ev;
    BroadcastEvent(copy);
}

void ZovPressable::OnStartPress() {
    if (IsActive() && m_hasStartPressEv) Send(m_startPressEv);
}

void ZovPressable::OnPress(float dt) {
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    // With m_isAdditive the timer is emptied, so later frames return early and the hold is not
    // repeated; otherwise it restarts and the hold can come again.
    if (m_isAdditive)
        m_timer.reset();
    else
        m_timer->Reset();
    if (IsActive() && m_hasHoldEv) Send(m_holdEv);
}

void ZovPressable::OnReleasePress() {
    // An unfinished hold does not carry over to the next press.
    if (!m_isAdditive && m_timer) m_timer->Reset();
    if (IsActive() && m_hasReleaseEv) Send(m_releaseEv);
}
