/*
 * Registers the ZovSystem component and describes its three flags as named fields.
 */
#include "app/zov_system.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSystem);

void ZovSystem::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, IsAmazon, m_PPTOSActive, m_admobGDPRActive);
}
