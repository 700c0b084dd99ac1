#include "props/general/zov_activator.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovActivator);

void ZovActivator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_visibilityEvs);
}

bool ZovActivator::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const VisibilityEv& v : m_visibilityEvs) {
        if (!v.Matches(ev, scope, false)) continue;
        platform::Node* target = v.m_otherObject ? v.m_otherObject.Get() : node();
        if (target) target->SetActive(v.m_flag);
        return true;
    }
    return false;
}
