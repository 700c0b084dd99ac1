/*
 * Hands a fade step's alpha and tween settings to platform::Fields.
 */
#include "tween/typed/fade_data.h"

#include "platform/data/fields.h"

void FadeData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_alpha, m_tween);
}
