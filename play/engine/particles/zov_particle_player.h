#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovGameController;

// Plays one of the pool's effects under its placement when its event arrives, whatever its
// active state.
class ZovParticlePlayer : public ZovComponentActive {
    QLLBY_COMPONENT(ZovParticlePlayer)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::string m_particleName;
    platform::Color m_particleColor = platform::Color::white();
    BaseReceiverEv m_playParticle;
    platform::Ref<platform::Node> m_placement;

private:
    platform::Ref<ZovGameController> m_gameController;
};
