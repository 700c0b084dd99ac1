#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovGameController;

// The home button: saves the location and goes back to the world map.
class BackHome : public ZovComponentActive {
    QLLBY_COMPONENT(BackHome)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void Home();

    BaseReceiverEv m_backHomeEv;

private:
    platform::Ref<ZovGameController> m_gameController;
};
