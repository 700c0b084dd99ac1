#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/events/audio_visual_ev.h"

class SfxManager;

// The last tween an audio-visual component played.
struct ZovAudioVisualSaveModel {
    std::string m_lastTween;
    void Describe(platform::Fields& f) { f.Field("m_lastTween", m_lastTween); }
};

// Answers matching scene events with its object's tweens, an auto tween and sounds. A loaded save
// shows the picture its last sprite animation left.
class ZovAudioVisual : public ZovSavedState<ZovAudioVisualSaveModel> {
    QLLBY_COMPONENT(ZovAudioVisual)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    const std::string& LastTween() const { return m_lastTween; }

    std::vector<AudioVisualEv> m_audioVisualEvs;
    std::vector<std::string> m_onStartTweenIds;
    bool m_skipSpriteAnimOnLoad = false;

protected:
    ZovAudioVisualSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovAudioVisualSaveModel& model) override;

private:
    void PlayAudioVisual(size_t index);

    std::string m_lastTween;
    platform::Ref<SfxManager> m_sfxManager;
};
