/*
 * Plays one clip by keeping a clock of its own and telling the engine's device what to sound. Play
 * and PlayDelayed go through Begin, which resets the state and joins the engine's active list;
 * Advance then moves the clock until the clip ends or the source is stopped. playing_ stays true
 * through a pause or a delay, while voiceStarted_ tells whether the device was given a voice. The
 * device can change just gain and pause on a running voice, so a new time, pitch or loop flag goes
 * through RestartVoice.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

AudioSource::~AudioSource() {
    // Normally stopped by OnDisable already; this covers sources never made live.
    if (voiceStarted_)
        if (auto* engine = AudioEngine::Current()) engine->device().Stop(GetInstanceID());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Stops the old clip's voice and rewinds while clip_ still names it. Setting the same clip
    // again returns above and does not interrupt playback.
    if (playing_) Stop();
    clip_ = std::move(clip);
    warnedNoClip_ = false;
    if (clip_ && isActiveAndEnabled())
        if (auto* engine = AudioEngine::Current()) engine->device().Prepare(clip_);
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? volume_ : Mathf::Clamp01(volume); }

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    // At pitch 0 the clock stands still, so a playing clip stays playing without reaching its end.
    pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (voiceStarted_) RestartVoice();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voiceStarted_) RestartVoice();
}

// Logs each problem once rather than on every call; SetClip rearms the missing-clip warning. A
// true result also promises a current engine, which Begin dereferences without a check.
bool AudioSource::CanPlay() {
    if (!clip_) {
        if (!warnedNoClip_) Log::Warning("AudioSource on ", node() ? node()->Path() : name(), ": no clip to play");
        warnedNoClip_ = true;
        return false;
    }
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_)
            Log::Warning("AudioSource on ", node() ? node()->Path() : name(),
                         ": cannot play while inactive or disabled");
        warnedInactive_ = true;
        return false;
    }
    return AudioEngine::Current() != nullptr;
}

void AudioSource::Begin(double delay) {
    AudioEngine& engine = *AudioEngine::Current();
    // With a delay the new voice starts later, so the old one has to be silenced here or it would
    // sound through the wait.
    if (voiceStarted_) engine.device().Stop(GetInstanceID());
    voiceStarted_ = false;
    time_ = 0;
    delay_ = delay > 0 ? delay : 0;
    playing_ = true;
    paused_ = false;
    engine.Add(this);
    // A delayed source starts no voice yet; Advance does it once the delay has run out.
    if (delay_ == 0) RestartVoice();
}

void AudioSource::Play() {
    if (CanPlay()) Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (CanPlay()) Begin(std::isnan(seconds) ? 0 : seconds);
}

void AudioSource::Stop() {
    // Saved before the flags are cleared, because the device still has to be told about a voice
    // that was running.
    const bool wasStarted = voiceStarted_;
    playing_ = false;
    paused_ = false;
    voiceStarted_ = false;
    time_ = 0;
    delay_ = 0;
    if (auto* engine = AudioEngine::Current()) {
        if (wasStarted) engine->device().Stop(GetInstanceID());
        engine->Remove(this);
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Advance returns early while this is set, so a pause holds a remaining delay as well as the
    // clock.
    paused_ = true;
    if (voiceStarted_)
        if (auto* engine = AudioEngine::Current()) engine->device().SetPaused(GetInstanceID(), true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (voiceStarted_)
        if (auto* engine = AudioEngine::Current()) engine->device().SetPaused(GetInstanceID(), false);
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    // A time past the end lands on the last sample, so seeking alone does not end the clip: with
    // 48000 samples at 48000 Hz, 2 seconds becomes 47999/48000. Clips without length stay at 0.
    const double length = clip_ ? clip_->length() : 0.0;
    double t = seconds < 0 ? 0.0 : seconds;
    if (length <= 0)
        t = 0;
    else if (t >= length)
        t = static_cast<double>(clip_->samples() - 1) / clip_->frequency();  // the last sample
    time_ = t;
    // During a delay just the clock is set, and the voice later starts from there.
    if (voiceStarted_) RestartVoice();
}

float AudioSource::effectiveVolume() const {
    if (mute_) return 0;
    float g = volume_;
    if (output_) g *= output_->gain();
    // Clamped after the group gain, which may exceed 1: volume 0.5 in a 20 dB group gives 5 and is
    // sent as 1.
    return Mathf::Clamp01(g);
}

AudioVoice AudioSource::MakeVoice() const {
    AudioVoice v;
    v.id = GetInstanceID();
    v.clip = clip_;
    v.offset = time_;
    v.loop = loop_;
    v.pitch = pitch_;
    v.gain = effectiveVolume();
    return v;
}

void AudioSource::RestartVoice() {
    auto* engine = AudioEngine::Current();
    if (!engine || !clip_) return;
    AudioVoice v = MakeVoice();
    engine->device().Start(v);
    // Start already carried this gain, so Sync sends nothing until it changes.
    sentGain_ = v.gain;
    voiceStarted_ = true;
    // The fresh voice has to be paused again, or a seek or pitch change during a pause would be
    // heard.
    if (paused_) engine->device().SetPaused(v.id, true);
}

// The result tells the engine whether to keep this source in its active list.
bool AudioSource::Advance(double dt) {
    if (!playing_) return false;
    if (paused_ || dt <= 0) return true;
    if (delay_ > 0) {
        if (dt < delay_) {
            delay_ -= dt;
            return true;
        }
        // Time left over after the delay counts as playback: a delay of 0.010 with a frame of
        // 0.016 moves the clock by 0.006 at pitch 1.
        dt -= delay_;
        delay_ = 0;
    }
    const double length = clip_ ? clip_->length() : 0.0;
    time_ += dt * pitch_;
    bool ended = false;
    if (time_ >= length) {
        // Keeps the overshoot: 2.5 in a clip of 2 seconds becomes 0.5. The voice was started with
        // its loop flag, so it is not restarted here. The length test keeps fmod from dividing by
        // zero.
        if (loop_ && length > 0)
            time_ = std::fmod(time_, length);
        else
            ended = true;
    }
    if (ended) {
        if (voiceStarted_) AudioEngine::Current()->device().Finish(GetInstanceID());
        playing_ = false;
        voiceStarted_ = false;
        time_ = 0;
        return false;
    }
    if (!voiceStarted_) RestartVoice();  // the delay ran out in this frame
    return true;
}

void AudioSource::OnEnable() {
    if (clip_)
        if (auto* engine = AudioEngine::Current()) engine->device().Prepare(clip_);
    // Runs on every enable, and Play begins from 0. Checking the clip here avoids the warning for
    // a source that has none.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    if (playing_) Stop();
}

void AudioSource::Describe(Fields& f) {
    f.Field("clip", clip_);
    f.Field("output", output_);
    f.Field("mute", mute_);
    f.Field("playOnAwake", playOnAwake_);
    f.Field("loop", loop_);
    f.Field("volume", volume_);
    f.Field("pitch", pitch_);
    // Reading fills the fields directly and bypasses the setters, so their ranges are enforced
    // here.
    if (f.reading()) {
        volume_ = Mathf::Clamp01(volume_);
        pitch_ = Mathf::Clamp(pitch_, 0.0f, 3.0f);
    }
}

QLLBY_REGISTER_COMPONENT(AudioSource);

// Operations authored callback lists (buttons, event triggers) may call.
namespace {
// The chain stops at the first registration that returns false, and the names after it are then
// not registered.
[[maybe_unused]] const bool kMethodsRegistered =
    ComponentRegistry::RegisterMethod("Play", &AudioSource::Play) &&
    ComponentRegistry::RegisterMethod("Stop", &AudioSource::Stop) &&
    ComponentRegistry::RegisterMethod("Pause", &AudioSource::Pause) &&
    ComponentRegistry::RegisterMethod("UnPause", &AudioSource::UnPause) &&
    ComponentRegistry::RegisterMethod("PlayDelayed", &AudioSource::PlayDelayed) &&
    ComponentRegistry::RegisterMethod("SetVolume", &AudioSource::SetVolume);
}  // namespace

}  // namespace platform
