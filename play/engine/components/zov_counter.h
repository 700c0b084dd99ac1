#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/counter_delta_ev.h"
#include "play/engine/events/counter_max_ev.h"

// Counts matching events and announces the count, passing a maximum and reaching zero.
// The count is not saved.
class ZovCounter : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCounter)

public:
    void Describe(platform::Fields& f) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<CounterDeltaEv> m_deltaEvs;
    bool m_hasCountEv = false;
    BaseSenderEv m_onCountedEv;
    std::vector<CounterMaxEv> m_maxEvs;
    bool m_hasMaxEv = false;
    int m_maxCounter = 0;
    BaseSenderEv m_onExceedMaxEv;
    bool m_hasReachZeroEv = false;
    BaseSenderEv m_onReachZeroEv;
    int m_cur = 0;
};
