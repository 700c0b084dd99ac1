#pragma once
#include "play/engine/events/base_receiver_ev.h"

// A counting pattern kept for authored data; no component reads it.
class CounterEv : public BaseReceiverEv {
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
