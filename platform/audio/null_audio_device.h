#pragma once
#include <cstdint>
#include <map>

#include "platform/audio/audio_device.h"

namespace platform {

// The headless output: plays nothing but keeps the voices it was given, as a device would, so
// tests can see which sources are audible, at what gain.
class NullAudioDevice : public AudioDevice {
public:
    struct Voice {
        AudioVoice voice;
        bool paused = false;
    };

    std::string_view name() const override { return "null"; }
    void Start(const AudioVoice& voice) override;
    void Stop(uint64_t id) override { voices_.erase(id); }
    void Finish(uint64_t id) override { voices_.erase(id); }
    void SetPaused(uint64_t id, bool paused) override;
    void SetGain(uint64_t id, float gain) override;

    // Null when the voice is not sounding.
    const Voice* Find(uint64_t id) const;
    size_t voiceCount() const { return voices_.size(); }
    // Every Start so far, restarts included.
    uint64_t startCount() const { return starts_; }

private:
    std::map<uint64_t, Voice> voices_;
    uint64_t starts_ = 0;
};

}  // namespace platform
