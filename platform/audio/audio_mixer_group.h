#pragma once
#include <memory>
#include <string>

#include "platform/resources/resources.h"

namespace platform {

class AudioMixer;

// One bus of an AudioMixer. Its gain is its own volume times its parents' volumes, so muting
// "Master" silences everything routed below it. Loaded by the mixer's path plus the group's name
// ("Audio/MainMixer/Music"), which is how sources name their output in authored data.
class AudioMixerGroup : public Asset {
public:
    static constexpr float kMinDb = -80.0f;  // silence
    static constexpr float kMaxDb = 20.0f;

    std::string_view TypeName() const override { return "AudioMixerGroup"; }

    AudioMixerGroup* parent() const { return parent_.get(); }
    // Null once the mixer asset has been unloaded.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // "Master/Music".
    const std::string& path() const { return path_; }

    float volumeDb() const { return volumeDb_; }
    // Clamped into [-80, 20] dB.
    void SetVolumeDb(float db);
    // Linear gain through the parent chain; exactly 0 when any group on it is at -80 dB.
    float gain() const;

    // -80 dB and below is 0.
    static float DbToGain(float db);
    // 0 (and below) is -80 dB.
    static float GainToDb(float gain);

private:
    friend class AudioMixer;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::weak_ptr<AudioMixer> mixer_;
    std::string path_;
    float volumeDb_ = 0;
    float authoredDb_ = 0;
};

}  // namespace platform
