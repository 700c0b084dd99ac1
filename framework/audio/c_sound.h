#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/audio/audio_fade_type.h"
#include "framework/values/timer.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

// One sound source on its own scene object, driven by an audio manager: a start delay, a count of
// plays, fades and a distance factor on top of a platform AudioSource. The source is busy while
// its object is active and free while it is inactive. What is heard is always
// RangeModVolume() × Volume().
class CSound : public platform::Component {
    QLLBY_COMPONENT(CSound)

public:
    using Callback = std::function<void()>;

    // Takes the request; playback begins in a later UpdateSound (a delay of 0 still waits one
    // update). loopCount counts plays: n > 0 plays n times, 0 never becomes audible, negative
    // repeats until stopped. A given stop callback replaces the stored one.
    void PlaySound(std::shared_ptr<platform::AudioClip> audioClip, int loopCount, bool isFadeInOnPlay, float delay = 0,
                   float fadeSpeed = 1, const std::string& tag = "", Callback onStopCallback = nullptr);
    void UpdateSound(float dt);

    // Stops, clears the request and frees the source (deactivates its object). Nothing when no
    // clip is set.
    void ResetSound();
    void StopSoundImmediate() { ResetSound(); }
    // Fades out at fadeSpeed volume units per second; the callback runs once at silence.
    void StopFadeSound(float fadeSpeed, Callback onFadeOutCallback = nullptr);
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);
    // From the beginning; with the fade-in flag, from silence.
    void ReplaySound();
    void SetFadeInOnPlay();

    // Current volume (the faded value).
    float Volume() const { return m_volume; }
    // Full and current volume at once, clamped into [0, 1]; any fade ends at the new value.
    void SetVolume(float value);
    float MaxVolume() const { return m_maxVolume; }
    float RangeModVolume() const { return m_rangeVolumeMod; }
    // Clamped into [0, 1].
    void SetRangeModVolume(float value);

    // Whether the platform source is audible (a request still in its delay is not).
    bool IsPlaying() const;
    // Taken by a request whose first play has not begun yet (in its delay, or due next update).
    bool IsWaitingToStart() const { return m_waitingToStart && IsBusy(); }
    // Busy: its object is active.
    bool IsBusy() const;
    // The clip's own name, or "" when no clip is set.
    std::string GetAudioName() const;
    const std::string& Tag() const { return m_tag; }
    int LoopCount() const { return m_loopCount; }
    AudioFadeType FadeState() const { return m_fadeState; }
    float FadeSpeed() const { return m_fadeSpeed; }
    bool HasDelay() const { return m_delayTimer.has_value(); }

    // The authored AudioSource, else the one on this object.
    platform::AudioSource* Source() const;
    void SetAudioSource(platform::AudioSource* source) { m_audioSource = source; }

    void Describe(platform::Fields& f) override;

private:
    void ApplyVolume();

    platform::Ref<platform::AudioSource> m_audioSource;
    std::string m_tag;
    std::optional<Timer> m_delayTimer;
    int m_loopCount = 0;
    float m_fadeSpeed = 0;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    float m_maxVolume = 1;
    float m_volume = 1;
    float m_rangeVolumeMod = 1;
    bool m_isFadeInOnPlay = false;
    Callback m_onDoneFadeOutCallback;
    Callback m_onStopCallback;
    bool m_waitingToStart = false;
};
