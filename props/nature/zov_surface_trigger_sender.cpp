/*
 * Translates surface callbacks about falling, landed and removed bodies into events that carry the
 * body's owning object. A null body is still reported, as a null object, so subscribers must
 * check.
 */
#include "props/nature/zov_surface_trigger_sender.h"

#include "platform/data/component_registry.h"
#include "play/physics/i_gravityable.h"

QLLBY_REGISTER_COMPONENT(ZovSurfaceTriggerSender);

void ZovSurfaceTriggerSender::OnSelectedSurface(IGravityable* fallingObj) {
    OnSurfaceSelected.Invoke(fallingObj ? fallingObj->Owner() : nullptr);
}

void ZovSurfaceTriggerSender::OnObjectLanded(IGravityable* landed) { OnLanded.Invoke(landed ? landed->Owner() : nullptr); }

void ZovSurfaceTriggerSender::OnObjectRemoved(IGravityable* removedObj) {
    OnRemoved.Invoke(removedObj ? removedObj->Owner() : nullptr);
}
