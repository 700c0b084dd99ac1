#include "tween/chain/tween_data.h"

#include "platform/data/fields.h"

void TweenData::Describe(platform::Fields& f) {
    f.Field("m_tweenType", m_tweenType);
    f.Field("m_easeType", m_easeType);
    f.Field("m_timeData", m_timeData);
}
