/*
 * Reads the variant number from the tail of an event id, or logs a warning and returns nothing.
 */
#include "characters/looks/character_event_number.h"

#include <charconv>

#include "platform/core/log.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/base_sender_ev.h"

std::optional<int> CharacterEventNumber::Parse(const BaseSenderEv& ev, const BaseReceiverEv& receiver,
                                               std::string_view who) {
    const std::string_view id = ev.m_eventId;
    const size_t k = receiver.m_eventId.size();
    // Just the length of the receiver's id is used, so the caller must already have matched the
    // two. An id with nothing after that length leaves this empty and is refused.
    const std::string_view rest = id.size() > k ? id.substr(k) : std::string_view{};
    int value = 0;
    // Checked separately because from_chars would accept a minus sign. A number too large for int
    // passes here but fails the conversion below.
    const bool digits = !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) {
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec == std::errc() && end == rest.data() + rest.size()) return value;
    }
    platform::Log::Warning(who, ": event \"", id, "\" does not end in a variant number after \"",
                           receiver.m_eventId, "\"; ignored");
    return std::nullopt;
}
