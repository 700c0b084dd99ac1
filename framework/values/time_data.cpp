#include "framework/values/time_data.h"

#include "platform/data/fields.h"

void TimeData::Describe(platform::Fields& f) {
    f.Field("m_duration", m_duration);
    f.Field("m_delay", m_delay);
}
