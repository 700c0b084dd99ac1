/*
 * Exposes the ticket's number as a data field, next to the base component's own fields.
 */
#include "props/rides/zov_waiting_list_ticket.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovWaitingListTicket);

void ZovWaitingListTicket::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_index);
}
