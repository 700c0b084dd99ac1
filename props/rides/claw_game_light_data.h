/*
 * Keeps one lamp's blink state next to the sprites that show it; only the sprites are described as
 * a field, the rest starts from defaults.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

// One blinking lamp of the claw machine.
struct ClawGameLightData {
    std::vector<platform::Ref<platform::SpriteRenderer>> m_renderer;
    bool m_turnOn = false;
    bool m_toggled = false;
    bool m_animated = false;
    float m_animateCtr = 0;
    float m_speedMod = 1;

    void Describe(platform::Fields& f) { f.Field("m_renderer", m_renderer); }
};
