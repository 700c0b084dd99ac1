/*
 * Lists one step's type, easing and timing as fields.
 */
#include "tween/chain/tween_data.h"

#include "platform/data/fields.h"

void TweenData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenType, m_easeType, m_timeData);
}
