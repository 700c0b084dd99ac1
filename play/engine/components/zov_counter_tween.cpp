#include "play/engine/components/zov_counter_tween.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovCounterTween);

void ZovCounterTween::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tweenEvs, m_tweenIds, m_cur);
}

void ZovCounterTween::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    if (m_tweenIds.empty()) platform::Log::Warning(node()->Path(), ": ZovCounterTween has no tween ids");
}

bool ZovCounterTween::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CounterTweenEv& t : m_tweenEvs) {
        if (!t.Matches(ev, scope, false)) continue;
        // No ids: nothing to play. The index is taken modulo the count, so an authored or stale
        // start beyond the list (or below 0) still picks a tween.
        if (m_tweenIds.empty()) return true;
        const int n = static_cast<int>(m_tweenIds.size());
        const int at = ((m_cur % n) + n) % n;
        m_cur = (at + 1) % n;
        if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(m_tweenIds[static_cast<size_t>(at)], {});
        return true;
    }
    return false;
}
