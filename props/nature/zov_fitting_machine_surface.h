#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovFittingMachine;

// The fitting machine's platform: finds the outfit place of an animal set on it, and forgets it
// when that animal is taken off.
class ZovFittingMachineSurface : public ZovComponentBase, public ISurfaceColliderTrigger, public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovFittingMachineSurface)

public:
    void InitFittingMachineSurface(ZovFittingMachine* machine) { m_fittingMachine = machine; }

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* draggedObj) override;

private:
    platform::Ref<ZovFittingMachine> m_fittingMachine;
};
