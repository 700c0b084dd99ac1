#pragma once
#include <memory>

namespace platform {
class AudioMixer;
}

// One audio channel under the audio system (sound effects, music).
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    // The channel volume, 0 to 1.
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    // Called once from the audio system's InitSystem, in hierarchy order.
    virtual void InitAudioManager(const std::shared_ptr<platform::AudioMixer>& mixer) = 0;
    // A scene was loaded (its build index).
    virtual void OnChangeScene(int idx) = 0;
    virtual void UpdateAudio(float dt) = 0;
};
