/*
 * Tags an event with one of three drag phases, and carries that phase through description and
 * cloning.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "play/engine/events/base_sender_ev.h"

enum class DragType : int32_t { Began = 0, Dragging = 1, Ended = 2 };
// Repeats the enum's names and numbers, so a new phase has to be added in both lists.
QLLBY_ENUM_NAMES(DragType, {"Began", 0}, {"Dragging", 1}, {"Ended", 2});

// A drag phase as an event.
class DragSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    DragSenderEv() = default;
    // Leaves m_senderId empty, since only the event id of `other` is used.
    DragSenderEv(const BaseSenderEv& other, DragType type) : BaseSenderEv(other.m_eventId), m_type(type) {}
    DragSenderEv(const DragSenderEv&) = default;
    DragSenderEv& operator=(const DragSenderEv&) = default;
    DragSenderEv(DragSenderEv&&) noexcept = default;
    DragSenderEv& operator=(DragSenderEv&&) noexcept = default;

    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<DragSenderEv>(*this); }

    void Describe(platform::Fields& f) override {
        BaseSenderEv::Describe(f);
        f.Field("m_type", m_type);
    }

    DragType m_type = DragType::Began;
};
