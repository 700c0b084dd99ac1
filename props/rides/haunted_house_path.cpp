/*
 * Describes all four members of a waypoint as fields.
 */
#include "props/rides/haunted_house_path.h"

void HauntedHousePath::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_destination, m_delay, m_onStartTrigger, m_onEndTrigger);
}
