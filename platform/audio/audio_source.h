#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"

namespace platform {

// Plays one clip at a time through its output group. Play restarts from the beginning; Stop
// rewinds to 0; disabling, deactivating or destroying the source stops it. A one-shot source
// stops by itself in the frame its time reaches the clip's length, a looping one wraps (the clock
// is the AudioEngine's, so headless runs report exactly what a device would).
// Playing without a clip, or on a source that is not active and enabled, logs one warning per
// source and then stays silent.
class AudioSource : public Component {
    QLLBY_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    float volume() const { return volume_; }
    // Clamped into [0, 1].
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed, clamped into [0, 3]; 0 holds the sound where it is.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    // Plays after `seconds` of (unscaled) time; isPlaying is true while it waits, time stays 0.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();

    // Started (or waiting out a delay) and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    // Clamped into [0, length); a playing source jumps there.
    void SetTime(float seconds);

    // What is heard: volume times the output group's gain; 0 when muted.
    float effectiveVolume() const;

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioEngine;
    bool CanPlay();
    void Begin(double delay);
    AudioVoice MakeVoice() const;
    // One frame of playback; false once the source has stopped by itself.
    bool Advance(double dt);
    void RestartVoice();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    double time_ = 0;
    double delay_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool voiceStarted_ = false;
    float sentGain_ = -1;
    bool warnedNoClip_ = false;
    bool warnedInactive_ = false;
};

}  // namespace platform
