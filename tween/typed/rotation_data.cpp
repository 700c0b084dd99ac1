#include "tween/typed/rotation_data.h"

#include "platform/data/fields.h"

void RotationData::Describe(platform::Fields& f) {
    f.Field("m_rotation", m_rotation);
    f.Field("m_tween", m_tween);
}
