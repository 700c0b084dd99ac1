#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovAnimalCareMachine;

// The care machine's platform: tells the machine of an animal set on it or taken off.
class ZovAnimalCareMachineSurface : public ZovComponentBase, public ISurfaceColliderTrigger, public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovAnimalCareMachineSurface)

public:
    void InitFittingMachineSurface(ZovAnimalCareMachine* machine) { m_animalCareMachine = machine; }

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* draggedObj) override;

private:
    platform::Ref<ZovAnimalCareMachine> m_animalCareMachine;
};
