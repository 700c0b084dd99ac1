#pragma once
#include "play/engine/events/base_receiver_ev.h"

// Plays a counter tween's next tween.
class CounterTweenEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;
};
