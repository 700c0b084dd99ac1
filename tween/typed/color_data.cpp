#include "tween/typed/color_data.h"

#include "platform/data/fields.h"

void ColorData::Describe(platform::Fields& f) {
    f.Field("m_color", m_color);
    f.Field("m_tween", m_tween);
}
