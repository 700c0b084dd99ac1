#pragma once
#include <memory>

#include "play/engine/events/base_sender_ev.h"

// Sent once an object has been stuck into its place.
class StickableSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    StickableSenderEv() = default;
    // A new event with the other's event id.
    explicit StickableSenderEv(const BaseSenderEv& other) : BaseSenderEv(other.m_eventId) {}
    StickableSenderEv(const StickableSenderEv&) = default;
    StickableSenderEv& operator=(const StickableSenderEv&) = default;
    StickableSenderEv(StickableSenderEv&&) noexcept = default;
    StickableSenderEv& operator=(StickableSenderEv&&) noexcept = default;

    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<StickableSenderEv>(*this); }
};
