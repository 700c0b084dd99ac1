#include "outreach/ad_system.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AdSystem);

void AdmobTestConfig::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isTest, m_testDeviceId);
}

void AdSystem::Describe(platform::Fields& f) { f.Field("m_admobTestConfig", m_admobTestConfig); }
