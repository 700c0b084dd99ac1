/*
 * Declares a lamp string that is filled once at init from the children of a node and then
 * recoloured on a fixed interval without any input.
 */
#pragma once
#include <memory>
#include <random>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

// A string of lamps whose colours run along it by themselves, from a new place five times a second.
class ZovIdleColorLamp : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovIdleColorLamp)

public:
    static constexpr float kChangeTime = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    // Picks one random start for the whole string, not one per lamp; without sprites the lamps
    // stay as they are.
    void RandomLamps();
    const std::vector<platform::Ref<platform::SpriteRenderer>>& Lamps() const { return m_lamps; }

    // Only direct children with a SpriteRenderer become lamps, in child order, which sets the
    // order of the colours.
    platform::Ref<platform::Node> m_content;
    std::vector<std::shared_ptr<platform::Sprite>> m_sprites;

private:
    // Built by InitComponent, so children added later are not picked up.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_lamps;
    std::mt19937 m_rand;
    Timer m_timer{kChangeTime};
};
