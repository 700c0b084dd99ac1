/*
 * Tags an event with a press phase that survives cloning through a base pointer.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "play/engine/events/base_sender_ev.h"

enum class PressType : int32_t { Hold = 0, Release = 1 };
QLLBY_ENUM_NAMES(PressType, {"Hold", 0}, {"Release", 1});

// A press phase as an event.
class PressSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    PressSenderEv() = default;
    // Builds a fresh event from the id alone, so a sender id already stamped on `other` is not
    // carried over.
    PressSenderEv(const BaseSenderEv& other, PressType type) : BaseSenderEv(other.m_eventId), m_type(type) {}
    PressSenderEv(const PressSenderEv&) = default;
    PressSenderEv& operator=(const PressSenderEv&) = default;
    PressSenderEv(PressSenderEv&&) noexcept = default;
    PressSenderEv& operator=(PressSenderEv&&) noexcept = default;

    // Copies as PressSenderEv so that m_type is not sliced off.
    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<PressSenderEv>(*this); }

    void Describe(platform::Fields& f) override {
        BaseSenderEv::Describe(f);
        f.Field("m_type", m_type);
    }

    PressType m_type = PressType::Hold;
};
