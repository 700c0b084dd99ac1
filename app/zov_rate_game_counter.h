#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/base_sender_ev.h"

class RateGameManager;

// Counts scene events toward the rate prompt, and sends its event each time the count has
// reached the prompt's threshold.
class ZovRateGameCounter : public ZovComponentActive {
    QLLBY_COMPONENT(ZovRateGameCounter)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_onAddCount;
    BaseSenderEv m_onExceedMaxEv;

private:
    platform::Ref<RateGameManager> m_system;
};
