#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/food/cooker_type.h"

class ZovSurfacePart;

// A heat source: while it can cook, every cookable object below it is cooked, and food landing
// on its surface is cooked on landing. Smoke shows the can-cook state.
class ZovCooker : public ZovComponentActive, public ISurfaceColliderTrigger {
    QLLBY_COMPONENT(ZovCooker)

public:
    static constexpr const char* kCookerSurfaceName = "CookerSurfacePart";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    virtual bool CanCook() const { return m_canCook; }
    // Stores the flag and runs the cooking pass of the (possibly overridden) check.
    virtual void SetCanCook(bool value);
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    // Smoke as CanCook says; when it can cook, cooks every cookable below the owner, collected
    // first so that results made by this pass are not cooked by it.
    virtual void CheckIfCanCook();

    void SetSmokeActive(bool on);
    ZovSurfacePart* CookerSurface() const { return m_cookerSurface.Get(); }
    bool IsBusy() const { return m_isBusy; }

    CookerType m_type = CookerType::Grill;
    std::vector<platform::Ref<platform::ParticleSystem>> m_smokeParticles;
    bool m_canCook = false;
    bool m_isBusy = false;

protected:
    // The cooker's own initialisation, which subclasses run before theirs.
    void InitCooker(ZovSceneController* sceneController);
    // The heat handed to the object's food on landing, or nothing for an object without food.
    void CookLanded(ZovObject* landed);

private:
    platform::Ref<ZovSurfacePart> m_cookerSurface;
};
