/*
 * Renders an event's two ids as one line of text.
 */
#include "play/engine/events/base_sender_ev.h"

std::string BaseSenderEv::ToString() const { return "Event ID = " + m_eventId + ", Sender ID = " + m_senderId; }
