#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/food/ice_cream_machine_property.h"

class SfxManager;
class ZovIceCreamCone;

// The flavour machine: one button per flavour lays that flavour's serving on the cone standing on
// it, posed as the serving's own stick rule for the cone's ice place would pose it.
class ZovIceCreamMachineType2 : public ZovComponentActive,
                                public IObjFallIntoSurfaceChecker,
                                public IUserInputTap,
                                public ISurfaceColliderTrigger,
                                public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovIceCreamMachineType2)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool IsValidFallingObj(ZovObject* obj) override;
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    ZovIceCreamCone* CurrentCone() const { return m_currentCone.Get(); }

    std::vector<IceCreamMachineProperty> m_properties;

private:
    platform::Ref<ZovIceCreamCone> m_currentCone;
    platform::Ref<SfxManager> m_sfxManager;
};
