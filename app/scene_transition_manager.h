#pragma once
#include <string>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class RuvoEngine;

// The app-wide scene switcher: fades the music and the sound effects out, then loads the next
// scene; the new scene reports when it is ready.
class SceneTransitionManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(SceneTransitionManager)

public:
    static constexpr float kSfxFadeDelay = 1.0f;

    void Describe(platform::Fields&) override {}
    void InitSystem() override {}
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    void ToScene(const std::string& toScene);
    void OnSceneReady();

    bool IsTransitioning() const { return m_isTransitioning; }
    const std::string& TargetScene() const { return m_targetScene; }

private:
    platform::Routine Transition(std::string toScene);

    platform::Ref<RuvoEngine> m_engine;
    std::string m_targetScene;
    bool m_isTransitioning = false;
};
