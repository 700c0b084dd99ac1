/*
 * Pairs an event id with the data of one contact, and keeps both when cloned through a base
 * pointer.
 */
#pragma once
#include <memory>

#include "play/engine/events/base_sender_ev.h"
#include "play/physics/on_collide_data.h"

// A contact of a moving collider as an event.
class CollisionSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    CollisionSenderEv() = default;
    // Takes only the event id; the sender id of `other` is dropped and starts empty here.
    CollisionSenderEv(const BaseSenderEv& other, OnCollideData data)
        : BaseSenderEv(other.m_eventId), m_data(std::move(data)) {}
    CollisionSenderEv(const CollisionSenderEv&) = default;
    CollisionSenderEv& operator=(const CollisionSenderEv&) = default;
    CollisionSenderEv(CollisionSenderEv&&) noexcept = default;
    CollisionSenderEv& operator=(CollisionSenderEv&&) noexcept = default;

    // Without this override a clone would be a plain BaseSenderEv without m_data.
    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<CollisionSenderEv>(*this); }

    void Describe(platform::Fields& f) override {
        BaseSenderEv::Describe(f);
        f.Field("m_data", m_data);
    }

    OnCollideData m_data;
};
