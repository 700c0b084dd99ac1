/*
 * Hands the loop count and loop type to platform::Fields.
 */
#include "tween/typed/loop_data.h"

#include "platform/data/fields.h"

void LoopData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_loopCount, m_loopType);
}
