#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace platform {

// What an output is told about one playing source. The id is the source's instance id.
struct AudioVoice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double offset = 0;  // seconds into the clip where this start begins
    bool loop = false;
    float pitch = 1;
    float gain = 1;  // source volume times its group's gain, in [0, 1]
};

// Where sources are heard. The AudioEngine keeps every source's clock itself, so each output
// reports the same time and isPlaying; an output only makes (or, headless, swallows) the sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;

    // A clip is about to be used: an output that decodes may do it now rather than on first play.
    virtual void Prepare(const std::shared_ptr<AudioClip>& /*clip*/) {}
    // Starts a voice, replacing one with the same id (restart, seek, loop or pitch change).
    virtual void Start(const AudioVoice& voice) = 0;
    // Silences a voice at once.
    virtual void Stop(uint64_t id) = 0;
    // The voice's clock reached the end of a one-shot clip: the output may let its last buffered
    // samples play out instead of cutting them.
    virtual void Finish(uint64_t id) = 0;
    virtual void SetPaused(uint64_t id, bool paused) = 0;
    virtual void SetGain(uint64_t id, float gain) = 0;
    // Once per frame, after the game has run.
    virtual void Update() {}
};

}  // namespace platform
