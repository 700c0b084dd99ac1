#pragma once
#include "play/engine/events/base_receiver_ev.h"

// Adds m_delta to a counter, after resetting it to 0 when m_resetFirst.
class CounterDeltaEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_resetFirst", m_resetFirst);
        f.Field("m_delta", m_delta);
    }

    bool m_resetFirst = false;
    int m_delta = 0;
};
