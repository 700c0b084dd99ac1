#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class SceneTransitionManager;
class ZovSceneTracker;

// The back button: returns to the scene the tracker remembers, or to m_defaultScene from the
// remembered scene itself.
class ZovBackTrackScene : public ZovComponentActive {
    QLLBY_COMPONENT(ZovBackTrackScene)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void LoadScene();

    std::vector<BaseReceiverEv> m_backTrackSceneEv;
    std::string m_defaultScene;

private:
    platform::Ref<ZovSceneTracker> m_sceneTracker;
    platform::Ref<SceneTransitionManager> m_sceneTransitionManager;
};
