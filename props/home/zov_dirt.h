/*
 * Declares a cleanable mark whose opacity follows the share of strokes left. m_collideTimes counts
 * down from m_numberOfCollides, and To() turns the pair into the alpha for the next fade to reach.
 * m_isBusy spans the time from an accepted stroke to the end of its fade.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "props/home/i_cleanable.h"
#include "tween/easing/interpolation_float.h"

class SfxManager;

// A dirt mark: each stroke of a cleaning tool fades it a step, and after the last it is thrown
// away. Strokes while a fade runs do not count.
class ZovDirt : public ZovComponentActive, public IUpdateableComponent, public ICleanable {
    QLLBY_COMPONENT(ZovDirt)

public:
    static constexpr const char* kPlacePrefix = "DirtColliderPart";
    static constexpr float kFadeTime = 0.3f;

    ZovDirt();
    ~ZovDirt() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void Clean() override;
    void Reset() override;

    // Both values are floats, so the division keeps its fraction: 3 left of 5 gives 0.6. A total
    // of zero or less gives 0 and avoids dividing by zero.
    float To() const { return m_numberOfCollides > 0 ? m_collideTimes / m_numberOfCollides : 0.0f; }
    float CollideTimes() const { return m_collideTimes; }
    bool IsBusy() const { return m_isBusy; }
    const std::vector<platform::Ref<platform::SpriteRenderer>>& Sprites() const { return m_sprites; }

    // Strokes needed in all. At zero or below, Clean returns at once and the mark is never removed
    // by it.
    float m_numberOfCollides = 5;
    SfxData m_sfxData{"clean_dirt", true};

private:
    void SetAlpha(float alpha);
    void FadeDone();

    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<InterpolationFloat> m_interFloat;
    // Strokes still needed; InitComponent and Reset refill it.
    float m_collideTimes = 0;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_sprites;
    bool m_isBusy = false;
};
