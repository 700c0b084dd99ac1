#pragma once
#include <string>
#include <vector>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"

// Remembers the newest scene that is not on the stop list, for the back button. Not saved.
class ZovSceneTracker : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(ZovSceneTracker)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override;
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int index) override;

    const std::string& LastScene() const { return m_lastScene; }

    std::vector<std::string> m_stopTrackingOnScene;

private:
    std::string m_lastScene;
};
