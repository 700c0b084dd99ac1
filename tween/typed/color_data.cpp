/*
 * Lists a colour step's fields, the colour before its tween settings.
 */
#include "tween/typed/color_data.h"

#include "platform/data/fields.h"

void ColorData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_color, m_tween);
}
