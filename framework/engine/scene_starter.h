#pragma once
#include <vector>

#include "framework/engine/i_scene_controller.h"
#include "framework/engine/i_scene_starter.h"
#include "platform/core/behaviour.h"

// One per scene: collects the scene's controllers on its first frame, initialises and starts them,
// drives them every frame and late frame, and ends them when the scene goes.
class SceneStarter : public platform::Behaviour, public ISceneStarter {
    QLLBY_COMPONENT(SceneStarter)

public:
    RuvoEngine* Engine() const override { return m_engine.Get(); }

    void Describe(platform::Fields& f) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::vector<platform::Ref<platform::Node>> m_sceneControllerObjs;

protected:
    const std::vector<platform::Ref<ISceneController>>& Controllers() const override { return m_controllers; }

private:
    // Insertion-ordered; each controller once.
    std::vector<platform::Ref<ISceneController>> m_controllers;
    platform::Ref<RuvoEngine> m_engine;
};
