#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/navigator_scene_ev.h"

class SfxManager;

// Leaves for the scene of the first matching entry at once, without the loading cover.
class ZovNavigatorScene : public ZovComponentActive {
    QLLBY_COMPONENT(ZovNavigatorScene)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<NavigatorSceneEv> m_navSceneEvs;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
