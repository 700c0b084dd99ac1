/*
 * Plays one wave's tweens from construction until Dispose, which then releases the wave object and
 * its material.
 */
#include "play/physics/water/wave_data.h"

#include <utility>

WaveData::WaveData(platform::Node* wave, std::shared_ptr<platform::Material> material)
    : m_waveTweeener(std::make_unique<CTweenChainer>(TweenerType::Simultaneous)),
      m_wave(wave),
      m_material(std::move(material)) {
    if (wave) m_waveTweeener->Add(wave, true);
    m_waveTweeener->PlayExistingTween("tw_wave");
}

void WaveData::Update(float dt) {
    if (m_waveTweeener) m_waveTweeener->Update(dt);
}

// Each member is cleared once released, so a second call does nothing, and a wave built without an
// object still frees its material.
void WaveData::Dispose(const std::function<void(platform::Node*)>& destroyWave) {
    if (m_waveTweeener) m_waveTweeener->Stop();
    m_waveTweeener.reset();
    if (platform::Node* wave = m_wave.Get()) destroyWave(wave);
    m_wave = nullptr;
    if (m_material) platform::Material::Destroy(m_material);
    m_material.reset();
}
