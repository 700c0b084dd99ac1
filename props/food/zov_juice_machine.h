/*
 * Declares the machine's hooks for taps and for objects landing on or leaving its surface. Landing
 * and removal set m_currentGlass, and OnTap reads it to start a fill. m_refilling then blocks
 * further fills until GlassFullCheck, which is reached through the glass's callback, clears it.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/food/juice_machine_prop.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform
class SfxManager;
class ZovDrinkable;

// A machine with one button per juice: a tap fills the refillable glass standing in it with that
// juice; the glass stays put until it is full.
class ZovJuiceMachine : public ZovComponentActive,
                        public IUserInputTap,
                        public ISurfaceColliderTrigger,
                        public ISurfaceColliderRemoved,
                        public IObjFallIntoSurfaceChecker {
    QLLBY_COMPONENT(ZovJuiceMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnObjectLanded(IGravityable* landed) override;
    void OnSelectedSurface(IGravityable*) override {}
    bool IsValidFallingObj(ZovObject* obj) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    // Null when no glass stands here or the stored component is not a drinkable.
    ZovDrinkable* CurrentGlass() const;
    bool IsRefilling() const { return m_refilling; }

    std::vector<JuiceMachineProp> m_properties;
    // Tinted with the tapped juice's colour when a fill starts.
    platform::Ref<platform::SpriteRenderer> m_refillSign;

private:
    void GlassFullCheck();

    // Kept as a general component; CurrentGlass casts it back to the drinkable.
    platform::Ref<platform::Component> m_currentGlass;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_refilling = false;
};
