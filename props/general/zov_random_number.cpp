/*
 * Draws a whole number and broadcasts an event whose id is a prefix followed by that number. The
 * draw happens at game start when m_randomOnStart is set, or in answer to a received event that
 * matches a listed entry. Both paths go through SendNumbered.
 */
#include "props/general/zov_random_number.h"

#include <climits>
#include <string>

#include "platform/core/system_random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovRandomNumber);

void ZovRandomNumber::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_randomNumberEvs, m_randomOnStart, m_minNumber, m_maxNumber);
}

int ZovRandomNumber::GetRandom(int min, int max) {
    // max + 1 would overflow at the top of the range; the draw then stops one short of it.
    return platform::SystemRandom().Next(min, max == INT_MAX ? max : max + 1);
}

void ZovRandomNumber::SendNumbered(const BaseSenderEv& prefix, int min, int max) {
    // With the prefix ev_startrandom and a range of 1 to 3, a draw of 2 is sent as
    // ev_startrandom2.
    BaseSenderEv ev(prefix.m_eventId + std::to_string(GetRandom(min, max)));
    BroadcastEvent(ev);
}

void ZovRandomNumber::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (m_randomOnStart && IsActive()) SendNumbered(BaseSenderEv(kStartEvent), m_minNumber, m_maxNumber);
}

bool ZovRandomNumber::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // The base class has already seen the event by now, so being inactive stops just the numbered
    // answer.
    if (!IsActive()) return false;
    // The first matching entry answers and ends the search, so the order of the list matters.
    for (const RandomNumberEvent& entry : m_randomNumberEvs)
        if (entry.Matches(ev, scope, false)) {
            const RandomNumberSenderEv& out = entry.m_onRandomNumberEv;
            SendNumbered(out, out.m_minNumber, out.m_maxNumber);
            return true;
        }
    return false;
}
