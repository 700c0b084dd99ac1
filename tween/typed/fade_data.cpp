#include "tween/typed/fade_data.h"

#include "platform/data/fields.h"

void FadeData::Describe(platform::Fields& f) {
    f.Field("m_alpha", m_alpha);
    f.Field("m_tween", m_tween);
}
