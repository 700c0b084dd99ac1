#pragma once
#include "platform/core/event.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovObject;

// Passes on what happens on the surfaces of its object, for props that watch another object's
// surfaces.
class ZovSurfaceTriggerSender : public ZovComponentActive, public ISurfaceColliderTrigger, public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovSurfaceTriggerSender)

public:
    void OnSelectedSurface(IGravityable* fallingObj) override;
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;

    platform::Event<ZovObject*> OnLanded;
    platform::Event<ZovObject*> OnSurfaceSelected;
    platform::Event<ZovObject*> OnRemoved;
};
