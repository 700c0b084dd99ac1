#include "tween/chain/tween_common_data.h"

#include "platform/data/fields.h"

void TweenCommonData::Describe(platform::Fields& f) {
    f.Field("m_id", m_id);
    f.Field("m_otherTarget", m_otherTarget);
}
