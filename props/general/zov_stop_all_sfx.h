#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class BgmManager;
class SfxManager;

// Silences the sound effects on an event, leaving the music, and when filtered the listed clips,
// playing.
class ZovStopAllSfx : public ZovComponentActive {
    QLLBY_COMPONENT(ZovStopAllSfx)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void StopAllSound();

    BaseReceiverEv m_onStopAllSfx;
    bool m_isFiltered = false;
    std::vector<std::string> m_filteredSounds;

private:
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
};
