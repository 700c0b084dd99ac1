#pragma once
#include <memory>

#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/base_sender_ev.h"

// An event whose id is a prefix; the number drawn from [m_minNumber, m_maxNumber] completes it.
class RandomNumberSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    RandomNumberSenderEv() = default;
    // A new event with the other's event id.
    explicit RandomNumberSenderEv(const BaseSenderEv& other) : BaseSenderEv(other.m_eventId) {}
    RandomNumberSenderEv(const RandomNumberSenderEv&) = default;
    RandomNumberSenderEv& operator=(const RandomNumberSenderEv&) = default;
    RandomNumberSenderEv(RandomNumberSenderEv&&) noexcept = default;
    RandomNumberSenderEv& operator=(RandomNumberSenderEv&&) noexcept = default;

    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<RandomNumberSenderEv>(*this); }
    void Describe(platform::Fields& f) override {
        BaseSenderEv::Describe(f);
        f.Field("m_minNumber", m_minNumber);
        f.Field("m_maxNumber", m_maxNumber);
    }

    int m_minNumber = 0;
    int m_maxNumber = 0;
};

// A receiver pattern and the numbered event it answers with.
class RandomNumberEvent : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_onRandomNumberEv", m_onRandomNumberEv);
    }

    RandomNumberSenderEv m_onRandomNumberEv;
};
