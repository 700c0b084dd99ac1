#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/object.h"

namespace platform {

// The window build's output on SDL2_mixer (opened by the audio Runner module; tests open it on
// SDL's dummy driver). Clips are decoded on first use into the device format, pitched copies
// are resampled once per pitch. Each voice gets its own mixer channel; when every channel is
// taken the channel count doubles, so no sound is ever dropped for want of a channel.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens SDL audio and the mixer; false (with a warning) when there is no usable device.
    static bool Open();
    static void Close();
    static bool IsOpen();

    MixerAudioDevice();
    ~MixerAudioDevice() override;

    std::string_view name() const override { return "SDL2_mixer"; }
    void Prepare(const std::shared_ptr<AudioClip>& clip) override;
    void Start(const AudioVoice& voice) override;
    void Stop(uint64_t id) override;
    void Finish(uint64_t id) override;
    void SetPaused(uint64_t id, bool paused) override;
    void SetGain(uint64_t id, float gain) override;
    void Update() override;

    // The mixer channel a voice plays on, -1 when it is not sounding.
    int ChannelOf(uint64_t id) const;
    int channelCount() const;

private:
    struct Decoded {
        Ref<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;         // the clip at pitch 1
        std::map<int, Mix_Chunk*> pitched;  // by pitch in hundredths
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* full = nullptr;     // the chunk a loop repeats
        Mix_Chunk* partial = nullptr;  // owned: a view of `full` from the start offset
        bool loop = false;
        bool loopPending = false;  // started mid-clip: the full loop follows the partial run
    };
    // A finished one-shot keeps its channel until the mixer has played it out.
    struct Draining {
        int channel;
        Mix_Chunk* partial;
        Mix_Chunk* full;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
    Mix_Chunk* Resample(const Mix_Chunk* source, float pitch) const;
    int FreeChannel();
    void Release(Voice& v, bool halt);
    void DropExpiredClips();

    std::map<uint64_t, Decoded> clips_;
    std::map<uint64_t, Voice> voices_;
    std::vector<Draining> draining_;
    std::vector<bool> reserved_;
    int frequency_ = 44100;
    int frameBytes_ = 4;
    bool s16_ = true;
};

}  // namespace platform
