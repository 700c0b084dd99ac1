/*
 * Tests a sent event against an authored pattern, stopping at the first mismatch.
 */
#include "play/engine/events/base_receiver_ev.h"

#include "framework/ext/value/string_ext.h"

bool BaseReceiverEv::Matches(const BaseSenderEv& sent, EventScope scope, bool ignoreScope) const {
    // Ignoring the scope skips the sender test too, leaving the event id to decide.
    if (!ignoreScope) {
        if (scope != m_type) return false;
        if (scope != EventScope::Internal && !StringExt::Matches(sent.m_senderId, m_senderId, m_compareSenderType))
            return false;
    }
    return StringExt::Matches(sent.m_eventId, m_eventId, m_compareEvType);
}
