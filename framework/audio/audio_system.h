#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/i_audio_manager.h"
#include "framework/engine/i_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/cached_cast.h"
#include "platform/core/behaviour.h"

// The app-wide audio service: holds the audio managers found on its object and below it, drives
// them, and sets group volumes on the mixer's exposed parameters.
class AudioSystem : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(AudioSystem)

public:
    // The first manager in collection order that is a T (a subclass counts), or null.
    template <class T>
    T* GetManager() const {
        for (auto& m : m_audioManagers)
            if (auto* t = platform::CachedCast<T>(m.Get())) return t;
        return nullptr;
    }
    const std::vector<platform::Ref<IAudioManager>>& managers() const { return m_audioManagers; }

    // The master volume (m_mixerID), linear 0 to 1.
    void SetVolume(float value) { SetGroupVolume(value, m_mixerID); }
    float GetVolume() { return GetGroupVolume(m_mixerID); }
    // Clamped into [0.0001, 1] and set in dB (-80 to 0); the clamped value is what is cached.
    void SetGroupVolume(float value, const std::string& mixerTag);
    // The cached value, else the mixer's, else 1.
    float GetGroupVolume(const std::string& mixerTag);

    // Collects every manager on this object and below, inactive ones included, and sets each
    // up with the mixer in hierarchy order.
    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void Describe(platform::Fields& f) override;

    // Authored.
    std::shared_ptr<platform::AudioMixer> m_audioMixer;
    std::string m_mixerID = "MasterVolume";

private:
    std::vector<platform::Ref<IAudioManager>> m_audioManagers;
    std::map<std::string, float> m_volumeList;
};
