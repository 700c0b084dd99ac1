/*
 * Adds a number, 0 unless set, to the matching rules inherited from BaseReceiverEv.
 */
#pragma once
#include "play/engine/events/base_receiver_ev.h"

// Sets a counter's maximum.
class CounterMaxEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_max", m_max);
    }

    int m_max = 0;
};
