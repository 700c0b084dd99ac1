#pragma once
#include "play/engine/events/base_receiver_ev.h"

// A screen-capture pattern kept for authored data; no component reads it.
class ScreenCaptureEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;
};
