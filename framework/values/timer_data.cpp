#include "framework/values/timer_data.h"

#include "platform/data/fields.h"

void TimerData::Describe(platform::Fields& f) {
    f.Field("Max", Max);
    f.Field("Cur", Cur);
    f.Field("Multiplier", Multiplier);
}
