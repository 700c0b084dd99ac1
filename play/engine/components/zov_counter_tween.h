#pragma once
#include <string>
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/counter_tween_ev.h"

// Plays its tweens one after the other, one per matching event, wrapping round.
class ZovCounterTween : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCounterTween)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<CounterTweenEv> m_tweenEvs;
    std::vector<std::string> m_tweenIds;
    int m_cur = 0;
};
