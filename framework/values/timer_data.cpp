/*
 * Describes elapsed time and speed along with the limit.
 */
#include "framework/values/timer_data.h"

#include "platform/data/fields.h"

void TimerData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, Max, Cur, Multiplier);
}
