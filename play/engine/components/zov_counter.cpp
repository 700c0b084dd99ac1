/*
 * Works through the configured event lists in order and lets the first match consume the event: a
 * delta changes the count and may broadcast up to three events, a maximum only replaces the
 * threshold.
 */
#include "play/engine/components/zov_counter.h"

#include <string>

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovCounter);

void ZovCounter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_deltaEvs, m_hasCountEv, m_onCountedEv, m_maxEvs, m_hasMaxEv, m_maxCounter, m_onExceedMaxEv,
                 m_hasReachZeroEv, m_onReachZeroEv, m_cur);
}

bool ZovCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CounterDeltaEv& d : m_deltaEvs) {
        if (!d.Matches(ev, scope, false)) continue;
        if (d.m_resetFirst) m_cur = 0;
        m_cur += d.m_delta;
        // Read the count once: a broadcast below may reach this counter again and change it.
        const int counted = m_cur;
        // Reaching the maximum already counts: with m_maxCounter 3, both 3 and 4 broadcast.
        if (m_hasMaxEv && counted >= m_maxCounter) BroadcastEvent(m_onExceedMaxEv);
        if (m_hasReachZeroEv && counted == 0) BroadcastEvent(m_onReachZeroEv);
        if (m_hasCountEv) {
            // The count is appended to the id, so "hit" at count 2 announces "hit2".
            BaseSenderEv countedEv(m_onCountedEv.m_eventId + std::to_string(counted));
            BroadcastEvent(countedEv);
        }
        return true;
    }
    for (const CounterMaxEv& m : m_maxEvs)
        if (m.Matches(ev, scope, false)) {
            m_maxCounter = m.m_max;
            return true;
        }
    return false;
}
