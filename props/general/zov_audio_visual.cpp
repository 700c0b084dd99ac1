#include "props/general/zov_audio_visual.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovAudioVisual);

void ZovAudioVisual::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_audioVisualEvs);
}

void ZovAudioVisual::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovAudioVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const AudioVisualEv& av : m_audioVisualEvs)
        if (av.Matches(ev, scope, false)) {
            React(av);
            return true;
        }
    return false;
}

void ZovAudioVisual::React(const AudioVisualEv& ev) {
    ZovObject* owner = Owner();
    IAutoTween* autoTween = ev.m_autoTween.Get();
    if (ev.m_stopAllTweens) {
        if (owner) owner->Tweener().Stop();
        if (autoTween) autoTween->StopAutoTween("", {});
    } else if (owner) {
        for (const std::string& id : ev.m_tweensToStop) owner->Tweener().StopTween(id);
    }

    if (!ev.m_tween.m_tweenId.empty()) {
        m_lastTween = ev.m_tween.m_tweenId;
        if (owner) owner->Tweener().PlayExistingTween(m_lastTween);
    } else if (autoTween && !ev.m_stopAllTweens) {
        autoTween->PlayAutoTween("", {});
    }

    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(ev.m_sfxs, node());
}
