#pragma once
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class SpriteRenderer;
}
class ZovArcadeController;
class ZovTapArea;

// The cabinet's pads: a tapped pad lights up and fades out, and the tap is passed on.
class ZovArcadeTapper : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovArcadeTapper)

public:
    struct TapRegion {
        platform::Ref<ZovTapArea> area;
        platform::Ref<platform::SpriteRenderer> highlighted;
        void Describe(platform::Fields& f);
    };

    static constexpr float m_alphaInterval = 0.5f;

    void Describe(platform::Fields& f) override;
    void Init(ZovArcadeController* controller);
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    // Called by the controller each frame, not by the engine.
    void UpdateComponent(float dt);

    std::vector<TapRegion> m_region;
    platform::Event<ZovTapArea*> OnTapAction;

private:
    platform::Ref<ZovArcadeController> m_controller;
};
