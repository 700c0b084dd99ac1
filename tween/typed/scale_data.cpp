#include "tween/typed/scale_data.h"

#include "platform/data/fields.h"

void ScaleData::Describe(platform::Fields& f) {
    f.Field("m_scale", m_scale);
    f.Field("m_tween", m_tween);
}
