/*
 * Hands a rotation step's angle and tween settings to platform::Fields.
 */
#include "tween/typed/rotation_data.h"

#include "platform/data/fields.h"

void RotationData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_rotation, m_tween);
}
