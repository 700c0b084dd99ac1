#include "props/general/zov_fan.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovFan);

void ZovFan::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isOn);
}

void ZovFan::OnItemTrashed(ZovObject* item) {
    if (item && item == Owner()) SetFanOn(false);
}
