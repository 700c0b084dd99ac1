#pragma once
#include <string>

#include "framework/values/comparison_type.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/events/event_scope.h"

// An authored pattern that a receiving component tests sent events against.
class BaseReceiverEv {
public:
    BaseReceiverEv() = default;
    BaseReceiverEv(EventScope type, std::string sender, ComparisonType compareSender, std::string ev,
                   ComparisonType compareEv)
        : m_type(type),
          m_senderId(std::move(sender)),
          m_compareSenderType(compareSender),
          m_eventId(std::move(ev)),
          m_compareEvType(compareEv) {}
    BaseReceiverEv(const BaseReceiverEv&) = default;
    BaseReceiverEv& operator=(const BaseReceiverEv&) = default;
    // Rules sit in lists that grow while a location is built: they move rather than copy.
    BaseReceiverEv(BaseReceiverEv&&) noexcept = default;
    BaseReceiverEv& operator=(BaseReceiverEv&&) noexcept = default;
    virtual ~BaseReceiverEv() = default;

    // The scope must be this receiver's (unless ignored) and, outside Internal, the sender must
    // match; then the event id must match. Each comparison by its own type.
    bool Matches(const BaseSenderEv& sent, EventScope scope, bool ignoreScope) const;

    virtual void Describe(platform::Fields& f) {
        f.Field("m_type", m_type);
        f.Field("m_senderId", m_senderId);
        f.Field("m_compareSenderType", m_compareSenderType);
        f.Field("m_eventId", m_eventId);
        f.Field("m_compareEvType", m_compareEvType);
    }

    EventScope m_type = EventScope::Internal;
    std::string m_senderId;
    ComparisonType m_compareSenderType = ComparisonType::Match;
    std::string m_eventId;
    ComparisonType m_compareEvType = ComparisonType::Match;
};
