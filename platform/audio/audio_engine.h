#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/app.h"
#include "platform/core/object.h"

namespace platform {

class AudioSource;

// Per-App playback: keeps the clock of every playing source and drives the output device.
// Clocks advance at the start of each frame (Input phase) by the frame's unscaled time, as a
// real device keeps playing whatever the game's time scale; gains reach the device after
// LateUpdate. So a clip started in an Update of frame N reads time 0 there, dt in frame N+1, and
// a one-shot clip reports isPlaying false from the Update of the frame its time reaches its length.
// Without a window the output is a NullAudioDevice; the window build swaps in SDL2_mixer.
class AudioEngine : public App::ServiceBase {
public:
    explicit AudioEngine(App& app);
    ~AudioEngine() override;

    // Created with its hooks on first use.
    static AudioEngine& Of(App& app);
    // The current App's engine; null outside an App.
    static AudioEngine* Current();

    AudioDevice& device() { return *device_; }
    // Playing sources go on, on the new output, from where they are.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Sources playing, paused or waiting out a delay.
    size_t activeSourceCount() const;

private:
    friend class AudioSource;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Advance(double dt);
    void Sync();

    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> active_;
};

}  // namespace platform
