/*
 * Hands a scale step's vector and tween settings to platform::Fields.
 */
#include "tween/typed/scale_data.h"

#include "platform/data/fields.h"

void ScaleData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_scale, m_tween);
}
