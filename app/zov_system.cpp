#include "app/zov_system.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSystem);

void ZovSystem::Describe(platform::Fields& f) {
    f.Field("IsAmazon", IsAmazon);
    f.Field("m_PPTOSActive", m_PPTOSActive);
    f.Field("m_admobGDPRActive", m_admobGDPRActive);
}
