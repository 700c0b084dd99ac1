/*
 * Answers events with tweens and sounds taken from a list of reactions. InitComponent prepares the
 * auto tweens and starts the opening tweens; OnReceiveEvent then picks the first matching
 * reaction, and PlayAudioVisual stops what it must before it plays anything new. m_lastTween
 * records the last tween started by id from a reaction, and it is what SaveState stores and
 * LoadState replays.
 */
#include "props/general/zov_audio_visual.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "tween/components/tween_sprite_anim.h"

QLLBY_REGISTER_COMPONENT(ZovAudioVisual);

void ZovAudioVisual::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_audioVisualEvs, m_onStartTweenIds, m_skipSpriteAnimOnLoad);
}

void ZovAudioVisual::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    // Reactions often share one auto tween: building it twice would register its tweens twice.
    std::vector<IAutoTween*> inited;
    for (AudioVisualEv& av : m_audioVisualEvs) {
        IAutoTween* autoTween = av.m_autoTween.Get();
        if (!autoTween || std::find(inited.begin(), inited.end(), autoTween) != inited.end()) continue;
        autoTween->InitAutoTween(owner);
        inited.push_back(autoTween);
    }
    // Comes after the auto tweens are set up, so the start ids can also name tweens registered
    // there.
    if (owner && !m_onStartTweenIds.empty()) owner->Tweener().PlayExistingTween(std::span<const std::string>(m_onStartTweenIds));
}

bool ZovAudioVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (size_t i = 0; i < m_audioVisualEvs.size(); ++i)
        if (m_audioVisualEvs[i].Matches(ev, scope, false)) {
            PlayAudioVisual(i);
            return true;
        }
    return false;
}

void ZovAudioVisual::PlayAudioVisual(size_t index) {
    const AudioVisualEv& ev = m_audioVisualEvs[index];
    ZovObject* owner = Owner();
    IAutoTween* autoTween = ev.m_autoTween.Get();
    // Stopping comes first, or a reaction that stops everything would also end the tween it starts
    // below.
    if (ev.m_stopAllTweens) {
        if (owner) owner->Tweener().Stop();
        if (autoTween) autoTween->StopAutoTween("", {});
    } else if (owner) {
        for (const std::string& id : ev.m_tweensToStop) owner->Tweener().StopTween(id);
    }

    // An auto tween takes the place of m_tween: with one set, m_tween is not played and
    // m_lastTween stays as it was.
    if (!autoTween) {
        if (!ev.m_tween.m_tweenId.empty()) {
            m_lastTween = ev.m_tween.m_tweenId;
            if (owner)
                owner->Tweener().PlayExistingTween(m_lastTween, [this, index] {
                    // Runs when the tween ends, by which time the list may have changed; hence the
                    // index is captured and checked again, not a reference to the entry.
                    if (index >= m_audioVisualEvs.size()) return;
                    TweenSenderEv done = m_audioVisualEvs[index].m_onDoneTweenEv;
                    BroadcastEvent(done);
                });
        }
    } else if (!ev.m_stopAllTweens) {
        autoTween->PlayAutoTween("", {});
    }

    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(ev.m_sfxs);
}

ZovAudioVisualSaveModel ZovAudioVisual::SaveState(ObjectData*, bool) { return {m_lastTween}; }

void ZovAudioVisual::LoadState(const ZovAudioVisualSaveModel& model) {
    if (model.m_lastTween.empty()) return;
    // Kept even when nothing is replayed, so the next save still carries it.
    m_lastTween = model.m_lastTween;
    ZovObject* owner = Owner();
    if (m_skipSpriteAnimOnLoad || !owner) return;
    // Only a sprite animation leaves a picture worth showing again; moves and turns are not
    // replayed.
    bool isSpriteAnim = false;
    for (const TweenHandle& t : owner->Tweener().GetExistingTweens(m_lastTween))
        if (auto* anim = dynamic_cast<TweenSpriteAnim*>(t.Get()); anim && anim->TweenId() == m_lastTween) isSpriteAnim = true;
    if (isSpriteAnim) owner->Tweener().PlayExistingTween(m_lastTween);
}
