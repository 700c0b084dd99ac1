#pragma once
#include "platform/core/node.h"
#include "play/engine/events/activator_ev.h"

// Shows or hides m_otherObject (or the receiver's own object when none) by m_flag.
class VisibilityEv : public ActivatorEv {
public:
    using ActivatorEv::ActivatorEv;

    void Describe(platform::Fields& f) override {
        ActivatorEv::Describe(f);
        f.Field("m_otherObject", m_otherObject);
    }

    platform::Ref<platform::Node> m_otherObject;
};
