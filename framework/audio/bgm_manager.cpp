/*
 * Runs music on a single CSound: a request either starts its clip at once or parks it in
 * m_nextClip while the current one fades out. UpdateAudio drives that fade, and its end calls
 * OnFadeOutDone, which starts the parked clip or frees the source and then runs the stop
 * callbacks. Play, Stop and the end of the fade share m_nextClip and m_pendingDone, so a later
 * request redirects a running fade instead of queuing behind it.
 */
#include "framework/audio/bgm_manager.h"

#include <algorithm>

#include "framework/ext/value/string_ext.h"
#include "platform/core/app.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(BgmManager);

namespace {
// Music fades in from silence at this many volume units per second.
constexpr float kFadeInSpeed = 1;
}  // namespace

void BgmManager::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_gameplaySceneName, m_audioMixerGroup, m_sourceSound, m_allBGM, m_sceneBGMData, m_path,
                 m_fadeStop);
}

float BgmManager::Volume() const {
    const CSound* s = m_sourceSound.Get();
    return s ? s->Volume() : 0.0f;
}

void BgmManager::SetVolume(float value) {
    if (CSound* s = m_sourceSound.Get()) s->SetVolume(value);
}

void BgmManager::InitAudioManager(const std::shared_ptr<AudioMixer>&) {
    CSound* s = m_sourceSound.Get();
    if (!s) return;
    if (AudioSource* src = s->Source()) {
        src->SetPlayOnAwake(false);
        src->SetOutputAudioMixerGroup(m_audioMixerGroup);
    }
    // Free until the first track.
    if (s->GetAudioName().empty() && s->node()) s->node()->SetActive(false);
}

void BgmManager::OnChangeScene(int) {}

void BgmManager::UpdateAudio(float dt) {
    if (CSound* s = m_sourceSound.Get(); s && s->IsBusy()) s->UpdateSound(dt);
}

std::shared_ptr<AudioClip> BgmManager::GetClip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = m_audioClips.find(name); it != m_audioClips.end()) return it->second;
    std::string path = m_path;
    if (!path.empty() && path.back() != '/') path += '/';
    auto clip = Resources::Load<AudioClip>(path + name);
    // Failed loads are not remembered, so a missing clip is looked up again on the next request.
    if (clip) m_audioClips[name] = clip;
    return clip;
}

void BgmManager::Play(const std::string& bgmName, int fadePrev) {
    auto clip = GetClip(bgmName);
    // An unknown name leaves the current track and any running fade as they are.
    if (!clip) return;
    CSound* s = m_sourceSound.Get();
    if (!s) return;
    if (!s->IsPlaying() || s->Volume() <= 0 || fadePrev <= 0) {
        StartTrack(clip);
        // StartTrack discards a running fade together with its completion callback, so the stop
        // callbacks that waited for it have to be run here.
        RunPendingCallbacks();
        return;
    }
    m_nextClip = clip;
    FadeOutThenDone(*s, fadePrev);
}

void BgmManager::Stop(int fadeSpeed, Callback onFadeOutDone) {
    if (onFadeOutDone) m_pendingDone.push_back(std::move(onFadeOutDone));
    // A stop also cancels the track an earlier Play has parked; otherwise it would start at the
    // end of the fade.
    m_nextClip = nullptr;
    CSound* s = m_sourceSound.Get();
    // Nothing audible to fade, or no time to fade in: silent now. A free source is never
    // updated, so waiting for its fade would never end.
    if (!s || fadeSpeed <= 0 || !s->IsPlaying()) {
        if (s) s->ResetSound();
        RunPendingCallbacks();
        return;
    }
    FadeOutThenDone(*s, fadeSpeed);
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (CSound* s = m_sourceSound.Get()) s->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::FadeOutThenDone(CSound& sound, int speed) {
    // The callback is stored in the CSound, so it holds a Ref and checks it instead of keeping a
    // raw pointer to the manager.
    Ref<BgmManager> self(this);
    sound.StopFadeSound(static_cast<float>(speed), [self] {
        if (BgmManager* m = self.Get()) m->OnFadeOutDone();
    });
}

void BgmManager::OnFadeOutDone() {
    // StartTrack takes its clip by reference and clears m_nextClip, so handing it the member
    // itself would leave it with null.
    auto next = std::move(m_nextClip);
    m_nextClip = nullptr;
    if (next)
        StartTrack(next);
    else if (CSound* s = m_sourceSound.Get())
        s->ResetSound();
    RunPendingCallbacks();
}

void BgmManager::StartTrack(const std::shared_ptr<AudioClip>& clip) {
    m_nextClip = nullptr;
    CSound* s = m_sourceSound.Get();
    if (!s) return;
    // Clears whatever the previous track left (its fade and callbacks) before the new request.
    s->ResetSound();
    // UpdateAudio skips an inactive object, and ResetSound deactivates one that had a clip, so
    // without this the new request would never progress.
    if (s->node()) s->node()->SetActive(true);
    s->PlaySound(clip, -1, true, 0, kFadeInSpeed, "", nullptr);
}

void BgmManager::RunPendingCallbacks() {
    // Taken out first: a callback may Stop or Play again.
    auto done = std::move(m_pendingDone);
    m_pendingDone.clear();
    for (auto& cb : done) cb();
}

void BgmManager::ChangeBGM(int indexScene, const std::string& gameplaySceneName) {
    App* app = App::Current();
    if (!app) return;
    const std::string scene = app->scenes().SceneNameAt(indexScene);
    if (scene.empty()) return;
    // In the gameplay scene the name passed by the caller selects the row; elsewhere the scene's
    // own name does.
    const std::string& id = StringExt::IsEqual(scene, m_gameplaySceneName) ? gameplaySceneName : scene;
    for (const auto& row : m_sceneBGMData)
        if (StringExt::IsEqual(row.m_sceneID, id)) {
            // The first matching row wins, and a scene without a row keeps the music it finds.
            Play(row.m_bgmName, 1);
            return;
        }
}

std::string BgmManager::CurrentBGM() const {
    const CSound* s = m_sourceSound.Get();
    return s ? s->GetAudioName() : std::string();
}

int BgmManager::CurrentBGMIndex() const {
    const std::string name = CurrentBGM();
    if (name.empty()) return -1;
    auto it = std::find(m_allBGM.begin(), m_allBGM.end(), name);
    return it == m_allBGM.end() ? -1 : static_cast<int>(it - m_allBGM.begin());
}
