/*
 * Switches a node on or off in answer to the first receiver that matches an event, and returns
 * whether one did.
 */
#include "props/general/zov_activator.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovActivator);

void ZovActivator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_visibilityEv);
}

bool ZovActivator::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // List order matters, since later matches are not tried. The result is true even when no
    // target node is found.
    for (const VisibilityEv& v : m_visibilityEv) {
        if (!v.Matches(ev, scope, false)) continue;
        // Without a node of its own the receiver switches the whole object.
        ZovObject* owner = Owner();
        platform::Node* target = v.m_otherObject ? v.m_otherObject.Get() : owner ? owner->node() : node();
        if (target) target->SetActive(v.m_flag);
        return true;
    }
    return false;
}
