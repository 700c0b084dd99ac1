#pragma once
#include <memory>
#include <string>

#include "platform/data/fields.h"

// A sent scene event. The sender id is stamped on every broadcast. Copies made with the C++ copy
// constructor keep both ids (deliveries hand receivers such copies); a new event made from
// another one through the kind constructors takes the event id only.
class BaseSenderEv {
public:
    BaseSenderEv() = default;
    explicit BaseSenderEv(std::string eventId) : m_eventId(std::move(eventId)) {}
    BaseSenderEv(const BaseSenderEv&) = default;
    BaseSenderEv& operator=(const BaseSenderEv&) = default;
    // Rules holding an event sit in lists that grow while a location is built.
    BaseSenderEv(BaseSenderEv&&) noexcept = default;
    BaseSenderEv& operator=(BaseSenderEv&&) noexcept = default;
    virtual ~BaseSenderEv() = default;

    // A copy of the same kind, with every field.
    virtual std::unique_ptr<BaseSenderEv> Clone() const { return std::make_unique<BaseSenderEv>(*this); }

    const std::string& SenderId() const { return m_senderId; }
    void SetSenderID(std::string id) { m_senderId = std::move(id); }
    const std::string& EventId() const { return m_eventId; }
    bool IsSendable() const { return !m_eventId.empty(); }
    std::string ToString() const;

    virtual void Describe(platform::Fields& f) {
        f.Field("m_senderId", m_senderId);
        f.Field("m_eventId", m_eventId);
    }

    std::string m_senderId;
    std::string m_eventId;
};
