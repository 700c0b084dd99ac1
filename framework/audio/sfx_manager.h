#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/c_sound.h"
#include "framework/audio/i_audio_manager.h"
#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/behaviour.h"
#include "platform/render/camera.h"

// A pending replay interval of one effect.
struct PlayUsingIntervalData {
    std::string m_sfxName;
    float m_interval = 0;  // not used; the timer's maximum is the interval
    std::optional<Timer> m_timer;
};

// The sound-effect channel: effects by clip name, loaded on first use and cached; played on a
// fixed pool of free-standing sources or, for an effect tied to a scene object, on that object's
// group of sources whose volume falls off with the object's distance from the camera.
//
// An effect's identity (for stopping, uniqueness, intervals and IsSoundPlaying) is its clip's own
// name. A request may name a clip in a subfolder of the effects folder ("Animals/moo"): it loads
// from there, is cached under the name as requested, and is known as "moo" afterwards.
class SfxManager : public platform::Behaviour, public IAudioManager {
    QLLBY_COMPONENT(SfxManager)

public:
    // One group of sources tied to one scene object.
    struct SoundTransform {
        platform::Ref<platform::Node> m_transform;
        std::vector<platform::Ref<CSound>> m_transformSources;        // creation order
        std::vector<platform::Ref<CSound>> m_activeTransformSources;  // taken, not yet seen free
    };

    static constexpr int m_maxSourceList = 10;  // the most sources one group may own

    float Volume() const override { return m_volume; }
    // Full and current volume of every source, fades included.
    void SetVolume(float value) override;
    void InitAudioManager(const std::shared_ptr<platform::AudioMixer>& mixer) override;
    void OnChangeScene(int idx) override;
    void UpdateAudio(float dt) override;

    void PlaySound(const std::vector<SfxData>& sfxData, platform::Node* sourceTransform = nullptr,
                   float usingInterval = 0);
    void PlaySound(const SfxData& sfxData, platform::Node* sourceTransform = nullptr, float usingInterval = 0);
    // loopCount counts plays: 1 once, n times, negative until stopped (0 never becomes audible).
    void PlaySound(const std::string& audioClipName, platform::Node* sourceTransform = nullptr, int loopCount = 1,
                   float delay = 0, bool isFade = false, float usingInterval = 0, const std::string& tag = "",
                   CSound::Callback onStopCallback = nullptr);

    // Without a source object the pool's sources of that clip, with any source object those of
    // every group. With isFade each fades out over `delay` seconds (none or less: at once).
    void StopAudioByName(const std::string& audioClipName, platform::Node* sourceTransform = nullptr,
                         bool isFade = false, float delay = 1);
    void StopAudioByTag(const std::string& tagName, platform::Node* sourceTransform = nullptr, bool isFade = false,
                        float delay = 1);
    // Every audible effect fades out over 0.5 s.
    void StopAllAudioFade();
    void StopAllAudio();
    // Audible on any source; a request still waiting out its delay is not.
    bool IsSoundPlaying(const std::string& audioClipName) const;

    // 1 within the camera distance of the camera, falling linearly to 0 over m_maxDistance.
    float CountDistanceMod(const platform::Node* sourceTransform) const;

    const std::vector<platform::Ref<CSound>>& sources() const { return m_sources; }
    const std::vector<SoundTransform>& soundTransforms() const { return m_audioSourceTransform; }
    const std::vector<PlayUsingIntervalData>& intervalData() const { return m_intervalData; }
    float cameraDistance() const { return m_cameraDistance; }
    float maxDistance() const { return m_maxDistance; }
    bool IsCached(const std::string& name) const { return m_audioClips.count(name) != 0; }

    void Describe(platform::Fields& f) override;

    // Authored.
    std::shared_ptr<platform::AudioMixerGroup> m_audioMixerGroup;
    std::vector<std::shared_ptr<platform::AudioClip>> m_defaultClips;
    std::vector<platform::Ref<CSound>> m_sources;
    std::string m_pathSfx;
    float m_maxDistance = 5;

private:
    std::shared_ptr<platform::AudioClip> GetClip(const std::string& name);
    void ResetClipCache();
    void TakeCamera();
    CSound* TakePoolSource();
    CSound* TakeGroupSource(platform::Node* sourceTransform);
    // Every source: the pool's, then each group's in creation order.
    std::vector<CSound*> AllSources() const;
    std::vector<CSound*> GroupSources() const;
    void Stop(const std::vector<CSound*>& sounds, bool isFade, float delay);
    bool IsSoundPlayingOrWaiting(const std::string& name) const;

    std::shared_ptr<platform::AudioMixer> m_audioMixer;
    std::vector<PlayUsingIntervalData> m_intervalData;
    platform::Ref<platform::Camera> m_renderedCamera;
    float m_cameraDistance = 0;
    std::map<std::string, std::shared_ptr<platform::AudioClip>> m_audioClips;
    std::vector<SoundTransform> m_audioSourceTransform;
    float m_volume = 1;
};
