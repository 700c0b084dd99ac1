#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/c_sound.h"
#include "framework/audio/i_audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/behaviour.h"
#include "platform/data/fields.h"

// Which track belongs to a scene or location (both compared ignoring case).
struct BgmLevelsData {
    std::string m_sceneID;
    std::string m_bgmName;

    void Describe(platform::Fields& f) {
        f.Field("m_sceneID", m_sceneID);
        f.Field("m_bgmName", m_bgmName);
    }
};

// A music request as a record; the manager's operations take their arguments directly.
struct BgmData {
    std::string m_name;
    bool m_isFadeOnPlay = false;
    float m_fadeSpeed = 0;
    float m_delay = 0;

    BgmData() = default;
    explicit BgmData(std::string name) : m_name(std::move(name)) {}

    void Describe(platform::Fields& f) {
        f.Field("m_name", m_name);
        f.Field("m_isFadeOnPlay", m_isFadeOnPlay);
        f.Field("m_fadeSpeed", m_fadeSpeed);
        f.Field("m_delay", m_delay);
    }
};

// The music channel: one looping track at a time on one CSound. A new track waits for the old
// one to fade out, then fades in from silence; the track of each scene comes from a table.
// A track is known by its clip's own name.
class BgmManager : public platform::Behaviour, public IAudioManager {
    QLLBY_COMPONENT(BgmManager)

public:
    using Callback = std::function<void()>;

    // The music source's current (faded) volume; 0 without a source.
    float Volume() const override;
    // Full and current volume of the music source.
    void SetVolume(float value) override;
    void InitAudioManager(const std::shared_ptr<platform::AudioMixer>& mixer) override;
    // Nothing: the app system asks for the scene's track through ChangeBGM.
    void OnChangeScene(int idx) override;
    void UpdateAudio(float dt) override;

    // Fades the current track out at fadePrev volume units per second, then starts bgmName
    // looping with a fade-in. Starts at once when nothing is heard or fadePrev is 0 or less.
    // The last track asked for is the one that follows.
    void Play(const std::string& bgmName, int fadePrev = 1);
    // Fades out at fadeSpeed units per second, then frees the source and calls onFadeOutDone;
    // a speed of 0 or less (-1 by convention) does both at once. Every callback handed to Stop is
    // called once, even when a later Play or Stop takes over the fade.
    void Stop(int fadeSpeed = 1, Callback onFadeOutDone = nullptr);
    void Fade(AudioFadeType fadeType, float fadeSpeed = 1.0f);
    void ChangeBGM(int indexScene, const std::string& gameplaySceneName);

    // The clip on the music source, or "".
    std::string CurrentBGM() const;
    // Position of CurrentBGM in m_allBGM; -1 when absent or when nothing is set.
    int CurrentBGMIndex() const;

    bool IsCached(const std::string& name) const { return m_audioClips.count(name) != 0; }

    void Describe(platform::Fields& f) override;

    // Authored.
    std::string m_gameplaySceneName;
    std::shared_ptr<platform::AudioMixerGroup> m_audioMixerGroup;
    platform::Ref<CSound> m_sourceSound;
    std::vector<std::string> m_allBGM;
    std::vector<BgmLevelsData> m_sceneBGMData;
    std::string m_path;

private:
    std::shared_ptr<platform::AudioClip> GetClip(const std::string& name);
    void StartTrack(const std::shared_ptr<platform::AudioClip>& clip);
    void OnFadeOutDone();
    void RunPendingCallbacks();
    void FadeOutThenDone(CSound& sound, int speed);

    std::map<std::string, std::shared_ptr<platform::AudioClip>> m_audioClips;
    bool m_fadeStop = false;  // kept for authored data; nothing reads it
    // The track to start once the current one is silent; null for a plain stop.
    std::shared_ptr<platform::AudioClip> m_nextClip;
    // Stop callbacks waiting for silence.
    std::vector<Callback> m_pendingDone;
};
