/*
 * Declares a component that ties a list of scene events to one shared prompt request.
 */
#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class RateGameManager;

// Shows the rate prompt on scene events, with or without its threshold.
class ZovShowRateGame : public ZovComponentActive {
    QLLBY_COMPONENT(ZovShowRateGame)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_shouldShowRateGame;
    // One setting applies to the whole list, so events that need different threshold behaviour
    // need separate components.
    bool m_isCheckCounter = false;

private:
    platform::Ref<RateGameManager> m_system;
};
