#include "tween/typed/move_data.h"

#include "platform/data/fields.h"

void MoveData::Describe(platform::Fields& f) {
    f.Field("m_pos", m_pos);
    f.Field("m_tween", m_tween);
}
