#pragma once
#include <memory>

#include "platform/core/node.h"
#include "platform/render/material.h"
#include "tween/chain/c_tween_chainer.h"

// One object's wave: the wave's scene object, its running tweens and the water material the
// object's sprites (and those of what it carries) share. The material belongs to the wave.
class WaveData {
public:
    WaveData(platform::Node* wave, std::shared_ptr<platform::Material> material);

    void Update(float dt);
    // Stops the tweens and destroys the wave object and the material.
    void Dispose(const std::function<void(platform::Node*)>& destroyWave);

    std::unique_ptr<CTweenChainer> m_waveTweeener;
    platform::Ref<platform::Node> m_wave;
    std::shared_ptr<platform::Material> m_material;
};
