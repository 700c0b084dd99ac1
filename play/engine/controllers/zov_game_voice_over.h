#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/system_random.h"

class SfxManager;
class ZovGameController;
class ZovPersister;

// The location's voice-over, played once the scene is ready; every fifth visit an explorer
// line replaces it.
class ZovGameVoiceOver {
public:
    static constexpr float kDelay = 1.0f;

    ZovGameVoiceOver(ZovGameController* gameController, SfxManager* sfxManager, ZovPersister* persister);

    void Play();
    void OnChangeScene() { m_sceneChange = true; }

    // The sound Play would choose now, or empty for none; draws from the generator on counted
    // visits.
    std::string ChooseSound();

private:
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovPersister> m_persister;
    platform::SystemRandom m_rand;
    bool m_sceneChange = false;
};
