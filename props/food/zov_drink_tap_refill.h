#pragma once
#include <memory>
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

namespace platform {
class Sprite;
}  // namespace platform
class SfxManager;
class ZovDraggable;
class ZovDrinkBaseRefillable;
class ZovTapArea;

// A dispenser with a button: one tap fills the glass standing on it with the tap's liquid; the
// glass stays put until it is full. The next fill needs a glass to land on it again.
class ZovDrinkTapRefill : public ZovComponentActive,
                          public IUserInputTap,
                          public ISurfaceColliderTrigger,
                          public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovDrinkTapRefill)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnObjectLanded(IGravityable* landed) override;
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectRemoved(IGravityable* removed) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    ZovDrinkBaseRefillable* Held() const;
    bool CanTap() const { return m_canTap; }

    platform::Ref<ZovTapArea> m_tapButton;
    platform::Color32 m_color{255, 255, 255, 255};
    std::shared_ptr<platform::Sprite> m_drinkTexture;
    std::string m_drinkID;
    SfxData m_tapSound{"button", ""};
    SfxData m_pourSound{"pour", ""};

private:
    void Hold(ZovDrinkBaseRefillable* refillable);
    void StartRefill();

    platform::Ref<platform::Component> m_refillable;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_canTap = false;
};
