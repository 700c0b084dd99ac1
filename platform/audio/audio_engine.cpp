/*
 * Runs the playing sources from two frame hooks: the Input hook moves their clocks and drops those
 * that ended, and the AfterLate hook sends changed gains and then updates the device. Both work on
 * active_, which sources join and leave through Add and Remove and whose references can turn null
 * when a source is destroyed.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"

namespace platform {

AudioEngine::AudioEngine(App& app) : device_(std::make_unique<NullAudioDevice>()) {
    app.AddHook(AppPhase::Input, [this, &app] { Advance(app.unscaledDeltaTime()); });
    app.AddHook(AppPhase::AfterLate, [this] { Sync(); });
}

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::Of(App& app) {
    if (auto* e = app.Service<AudioEngine>()) return *e;
    return app.AddService(std::make_unique<AudioEngine>(app));
}

AudioEngine* AudioEngine::Current() {
    App* app = App::Current();
    return app ? &Of(*app) : nullptr;
}

void AudioEngine::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    for (auto& r : active_)
        if (AudioSource* s = r.Get()) {
            if (s->voiceStarted_) device_->Stop(s->GetInstanceID());
            // A real gain lies in [0, 1], so -1 cannot match and the next Sync sends the gain to a
            // started voice again.
            s->sentGain_ = -1;
        }
    device_ = std::move(device);
    for (auto& r : active_)
        if (AudioSource* s = r.Get(); s && s->voiceStarted_) {
            // The voice starts at the source's own time_, so the sound carries on from the same
            // point on the new device.
            s->RestartVoice();
            if (s->paused_) device_->SetPaused(s->GetInstanceID(), true);
        }
}

size_t AudioEngine::activeSourceCount() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](const Ref<AudioSource>& r) { return r.Get() != nullptr; }));
}

void AudioEngine::Add(AudioSource* source) {
    Ref<AudioSource> ref(source);
    if (std::find(active_.begin(), active_.end(), ref) == active_.end()) active_.push_back(ref);
}

void AudioEngine::Remove(AudioSource* source) {
    Ref<AudioSource> ref(source);
    std::erase(active_, ref);
}

void AudioEngine::Advance(double dt) {
    // Sources that stop drop out; a source started from inside this pass waits for the next.
    auto snapshot = active_;
    // Walks a copy because the loop erases from active_, and a source may add or remove entries
    // meanwhile.
    for (auto& r : snapshot) {
        AudioSource* s = r.Get();
        if (!s || !s->Advance(dt)) std::erase(active_, r);
    }
    std::erase_if(active_, [](const Ref<AudioSource>& r) { return r.Get() == nullptr; });
}

void AudioEngine::Sync() {
    for (auto& r : active_) {
        AudioSource* s = r.Get();
        if (!s || !s->voiceStarted_) continue;
        float gain = s->effectiveVolume();
        if (gain != s->sentGain_) {
            device_->SetGain(s->GetInstanceID(), gain);
            s->sentGain_ = gain;
        }
    }
    device_->Update();
}

}  // namespace platform
