#include "tween/typed/loop_data.h"

#include "platform/data/fields.h"

void LoopData::Describe(platform::Fields& f) {
    f.Field("m_loopCount", m_loopCount);
    f.Field("m_loopType", m_loopType);
}
