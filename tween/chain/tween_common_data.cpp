/*
 * Lists the shared tween settings as fields, so that components can nest them.
 */
#include "tween/chain/tween_common_data.h"

#include "platform/data/fields.h"

void TweenCommonData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_id, m_otherTarget);
}
