/*
 * Gathers the ad managers in InitSystem and forwards each frame's time step to them.
 */
#include "outreach/ad_system.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AdSystem);

void AdSystem::Describe(platform::Fields& f) { f.Field("m_admobTestConfig", m_admobTestConfig); }

void AdSystem::InitSystem() {
    // Starting from an empty list keeps a repeated init from updating a manager twice per frame.
    m_adsManagers.clear();
    for (platform::Component* c : node()->GetComponentsInChildren<platform::Component>(true))
        if (dynamic_cast<IAdsManager*>(c)) m_adsManagers.emplace_back(c);
}

void AdSystem::UpdateSystem(float dt) {
    // A manager destroyed since the init yields null, the cast of null is null too, and its entry
    // is skipped.
    for (const auto& m : m_adsManagers)
        if (auto* manager = dynamic_cast<IAdsManager*>(m.Get())) manager->UpdateAdManager(dt);
}
