#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "play/physics/object_type.h"

class ZovUnmoveCollider;

// One food tray of the chicken food machine: takes the allowed kinds of food while its surface
// is switched on.
class ZovChickenFoodPlace : public ZovComponentActive,
                            public IObjFallIntoSurfaceChecker,
                            public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovChickenFoodPlace)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Without a disabler the tray itself is the one that switches its surface.
    void SetSurfaceEnable(bool enabled, IUnmoveColliderDisabler* disabler = nullptr);
    bool IsValidFallingObj(ZovObject* fallingObj) override;

    platform::Ref<ZovUnmoveCollider> m_unmoveCollider;
    std::vector<ObjectType> m_allowedObjectType;
};
