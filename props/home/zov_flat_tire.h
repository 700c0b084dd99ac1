/*
 * Separates the strokes from the finish: Pump starts a shrink that needs UpdateComponent to
 * progress, and OnDonePumpFlatTire sets the done flag without looking at the bulge's size.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "tween/easing/interpolation_vec2.h"

class SfxManager;

// A flat tyre: its bulge shrinks a share with each pump stroke until it is gone.
class ZovFlatTire : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovFlatTire)

public:
    static constexpr const char* kPlacePrefix = "CleaningColliderSubmitPart";
    static constexpr float kShrinkTime = 0.3f;

    ZovFlatTire();
    ~ZovFlatTire() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // The argument is the number of strokes that empties a bulge of scale 1, not a duration.
    void Pump(int totalPumpingTime);
    void OnDonePumpFlatTire();
    bool IsDone() const { return m_isDone; }

    platform::Ref<platform::SpriteRenderer> m_sprite;

private:
    void SetScale(platform::Vector2 scale);

    platform::Ref<SfxManager> m_sfxManager;
    // Null when no shrink is running.
    std::unique_ptr<InterpolationVec2> m_interVec;
    bool m_isDone = false;
};
