#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/audio_visual_ev.h"

class SfxManager;

// Answers matching scene events with its object's tweens, an auto tween and sounds.
class ZovAudioVisual : public ZovComponentActive {
    QLLBY_COMPONENT(ZovAudioVisual)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    const std::string& LastTween() const { return m_lastTween; }

    std::vector<AudioVisualEv> m_audioVisualEvs;

private:
    void React(const AudioVisualEv& ev);

    std::string m_lastTween;
    platform::Ref<SfxManager> m_sfxManager;
};
