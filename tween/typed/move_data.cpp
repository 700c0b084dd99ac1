/*
 * Hands a move step's position and tween settings to platform::Fields.
 */
#include "tween/typed/move_data.h"

#include "platform/data/fields.h"

void MoveData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_pos, m_tween);
}
