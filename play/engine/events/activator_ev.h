#pragma once
#include "play/engine/events/base_receiver_ev.h"

// Switches an active component on or off: a match sets its IsActive to m_flag.
class ActivatorEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_flag", m_flag);
    }

    bool m_flag = false;
};
