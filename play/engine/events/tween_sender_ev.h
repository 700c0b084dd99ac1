/*
 * Gives the end of a tween its own event type, with no fields beyond the base ids.
 */
#pragma once
#include <memory>

#include "play/engine/events/base_sender_ev.h"

// Sent when an audio-visual reaction's tween is done.
class TweenSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    TweenSenderEv() = default;
    // Only the event id is taken over; the sender id starts empty.
    explicit TweenSenderEv(const BaseSenderEv& other) : BaseSenderEv(other.m_eventId) {}
    TweenSenderEv(const TweenSenderEv&) = default;
    TweenSenderEv& operator=(const TweenSenderEv&) = default;
    TweenSenderEv(TweenSenderEv&&) noexcept = default;
    TweenSenderEv& operator=(TweenSenderEv&&) noexcept = default;

    // Overridden so that a clone stays a TweenSenderEv.
    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<TweenSenderEv>(*this); }
};
