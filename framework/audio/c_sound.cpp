/*
 * Turns one AudioSource into a timed request that UpdateSound advances: first the start delay,
 * then one fade step, then the choice to replay, finish or carry on. PlaySound only records the
 * request, and the replay branch of UpdateSound makes the first play as well as the repeats. Fades
 * move m_volume between 0 and m_maxVolume, and ApplyVolume multiplies in the distance factor.
 * ResetSound ends a request by deactivating the object, so the owner has to activate it again and
 * keep calling UpdateSound.
 */
#include "framework/audio/c_sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CSound);

namespace {
// How far a fade moves in one update. A rate that is not a positive finite number (a stop over
// no time at all) reaches its end in this update, so no fade can be left unable to end.
float FadeStep(float speed, float dt) {
    // Written as a negation so that NaN takes this branch too.
    if (!(speed > 0) || std::isinf(speed)) return std::numeric_limits<float>::infinity();
    return dt > 0 ? speed * dt : 0.0f;
}
}  // namespace

AudioSource* CSound::Source() const {
    if (AudioSource* s = m_audioSource.Get()) return s;
    return GetComponent<AudioSource>();
}

void CSound::PlaySound(std::shared_ptr<AudioClip> audioClip, int loopCount, bool isFadeInOnPlay, float delay,
                       float fadeSpeed, const std::string& tag, Callback onStopCallback) {
    if (AudioSource* src = Source()) {
        // The manager owns when it sounds: never on activation by itself.
        src->SetPlayOnAwake(false);
        src->Stop();
        src->SetClip(std::move(audioClip));
    }
    m_delayTimer.emplace(delay);
    m_tag = tag;
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    if (m_isFadeInOnPlay) {
        m_volume = 0;
        m_fadeState = AudioFadeType::IN;
    }
    // A null argument leaves an earlier callback in place; ResetSound is what clears it.
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
    m_waitingToStart = true;
    ApplyVolume();
}

void CSound::UpdateSound(float dt) {
    if (m_delayTimer) {
        // Returns even in the update that ends the timer, so that update touches neither fade nor
        // playback.
        if (!m_delayTimer->UpdateTimer(dt)) m_delayTimer.reset();
        return;
    }

    // The end of a fade is noticed one update after the limit is reached: with a maximum of 1, 0.9
    // plus a step of 0.2 is capped at 1, and the next update sets NONE.
    if (m_fadeState == AudioFadeType::IN) {
        if (m_volume < m_maxVolume)
            m_volume = std::min(m_volume + FadeStep(m_fadeSpeed, dt), m_maxVolume);
        else
            m_fadeState = AudioFadeType::NONE;
    } else if (m_fadeState == AudioFadeType::OUT) {
        if (m_volume > 0) {
            m_volume = std::max(m_volume - FadeStep(m_fadeSpeed, dt), 0.0f);
        } else {
            m_fadeState = AudioFadeType::NONE;
            // Taken out first: the callback may start a new request with a callback of its own.
            Callback done = std::move(m_onDoneFadeOutCallback);
            m_onDoneFadeOutCallback = nullptr;
            if (done) done();
        }
    }

    if (!IsPlaying()) {
        // PlaySound leaves the source stopped, so the first play comes through here as well: a
        // count of 2 drops to 1 at the first play and to 0 at the second, and the next stop ends
        // the request.
        if (m_loopCount >= 1) {
            --m_loopCount;
            ReplaySound();
        } else if (m_loopCount == 0) {
            Callback stopped = std::move(m_onStopCallback);
            m_onStopCallback = nullptr;
            // Freed before the callback, so a callback that asks for the next sound can get
            // this very source.
            ResetSound();
            if (stopped) stopped();
            // ResetSound has already applied the volume, and the callback may have put a new
            // request on this source.
            return;
        } else if (m_fadeState != AudioFadeType::OUT) {
            // Endless sounds restart here unless they are fading out; a replay with the fade-in
            // flag would turn the fade back to IN and the stop would be lost.
            ReplaySound();
        }
    }
    ApplyVolume();
}

void CSound::ResetSound() {
    AudioSource* src = Source();
    if (!src || !src->clip()) return;
    src->Stop();
    src->SetClip(nullptr);
    m_isFadeInOnPlay = false;
    m_loopCount = 0;
    m_fadeState = AudioFadeType::NONE;
    m_onDoneFadeOutCallback = nullptr;
    m_onStopCallback = nullptr;
    m_tag.clear();
    // A request without a fade-in starts from whatever volume it finds, so a source that was faded
    // out has to return to full here.
    m_volume = m_maxVolume;
    m_waitingToStart = false;
    ApplyVolume();
    if (node()) node()->SetActive(false);
}

void CSound::StopFadeSound(float fadeSpeed, Callback onFadeOutCallback) {
    // A callback still waiting from an earlier fade is dropped here without being called.
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
    m_fadeState = AudioFadeType::OUT;
    m_fadeSpeed = fadeSpeed;
}

void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
}

void CSound::ReplaySound() {
    m_waitingToStart = false;
    SetFadeInOnPlay();
    AudioSource* src = Source();
    if (!src) return;
    // Set before Play, so a sound that fades in is already at 0 when it begins.
    ApplyVolume();
    src->Play();
}

void CSound::SetFadeInOnPlay() {
    if (!m_isFadeInOnPlay) return;
    m_volume = 0;
    m_fadeState = AudioFadeType::IN;
}

void CSound::SetVolume(float value) {
    if (std::isnan(value)) return;
    m_maxVolume = m_volume = Mathf::Clamp01(value);
    ApplyVolume();
}

void CSound::SetRangeModVolume(float value) {
    if (std::isnan(value)) return;
    m_rangeVolumeMod = Mathf::Clamp01(value);
    ApplyVolume();
}

bool CSound::IsPlaying() const {
    const AudioSource* src = Source();
    return src && src->isPlaying();
}

bool CSound::IsBusy() const { return node() && node()->activeSelf(); }

std::string CSound::GetAudioName() const {
    const AudioSource* src = Source();
    return src && src->clip() ? src->clip()->name() : std::string();
}

void CSound::ApplyVolume() {
    if (AudioSource* src = Source()) src->SetVolume(m_rangeVolumeMod * m_volume);
}

void CSound::Describe(Fields& f) {
    f.Field("m_audioSource", m_audioSource);
    f.Field("m_tag", m_tag);
    f.Field("m_loopCount", m_loopCount);
    f.Field("m_fadeSpeed", m_fadeSpeed);
    f.Field("m_fadeState", m_fadeState);
    f.Field("m_maxVolume", m_maxVolume);
    f.Field("m_volume", m_volume);
    f.Field("m_rangeVolumeMod", m_rangeVolumeMod);
    f.Field("m_isFadeInOnPlay", m_isFadeInOnPlay);
    if (f.reading()) {
        // The maximum is clamped first because it is the upper bound for m_volume on the next
        // line.
        m_maxVolume = Mathf::Clamp01(m_maxVolume);
        m_volume = Mathf::Clamp(m_volume, 0.0f, m_maxVolume);
        m_rangeVolumeMod = Mathf::Clamp01(m_rangeVolumeMod);
    }
}
