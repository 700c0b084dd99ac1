/*
 * Forwards the engine's init, update and scene-change calls to the audio managers found in the
 * object's tree, and turns linear group volumes into the decibels the mixer takes. InitSystem has
 * to run first, because the other calls walk the list it fills. A volume is cached once the mixer
 * has accepted or reported it, and later reads come from that cache.
 */
#include "framework/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(AudioSystem);

namespace {
// The quietest linear volume a group is set to: -80 dB, the mixer's silence.
constexpr float kMinVolume = 0.0001f;
}  // namespace

void AudioSystem::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_audioMixer, m_mixerID);
}

void AudioSystem::SetGroupVolume(float value, const std::string& mixerTag) {
    if (!m_audioMixer || std::isnan(value)) return;
    // The floor keeps log10 away from zero: 0 becomes 0.0001, which is -80 dB, while 0.5 gives
    // about -6 dB.
    const float clamped = std::clamp(value, kMinVolume, 1.0f);
    if (m_audioMixer->SetFloat(mixerTag, 20.0f * std::log10(clamped))) m_volumeList[mixerTag] = clamped;
}

float AudioSystem::GetGroupVolume(const std::string& mixerTag) {
    if (!m_audioMixer) return 1;
    if (auto it = m_volumeList.find(mixerTag); it != m_volumeList.end()) return it->second;
    float db = 0;
    if (!m_audioMixer->GetFloat(mixerTag, db)) return 1;
    // Inverse of the formula in SetGroupVolume, so -20 dB reads back as 0.1.
    const float value = std::pow(10.0f, db / 20.0f);
    m_volumeList[mixerTag] = value;
    return value;
}

void AudioSystem::InitSystem() {
    m_audioManagers.clear();
    for (IAudioManager* m : gameObject()->GetComponentsInChildren<IAudioManager>(true)) m_audioManagers.emplace_back(m);
    // Walks a copy, so a manager that changes the list during its call cannot invalidate the loop.
    const auto managers = m_audioManagers;
    for (auto& m : managers)
        if (IAudioManager* manager = m.Get()) manager->InitAudioManager(m_audioMixer);
}

void AudioSystem::StartSystem(RuvoEngine*) {}

void AudioSystem::UpdateSystem(float dt) {
    const auto managers = m_audioManagers;
    for (auto& m : managers)
        if (IAudioManager* manager = m.Get()) manager->UpdateAudio(dt);
}

void AudioSystem::OnChangeScene(int index) {
    const auto managers = m_audioManagers;
    for (auto& m : managers)
        if (IAudioManager* manager = m.Get()) manager->OnChangeScene(index);
}
