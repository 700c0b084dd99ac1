/*
 * Describes both ranges as nested records, each with its own clamped flag.
 */
#include "framework/values/time_data.h"

#include "platform/data/fields.h"

void TimeData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_duration, m_delay);
}
