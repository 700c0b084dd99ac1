/*
 * Passes surface events on to the fitting machine: a landed object is offered as a possible
 * animal, and a drag clears the place only when the dragged object is the current animal.
 */
#include "props/nature/zov_fitting_machine_surface.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/nature/zov_fitting_machine.h"

QLLBY_REGISTER_COMPONENT(ZovFittingMachineSurface);

void ZovFittingMachineSurface::OnObjectLanded(IGravityable* landed) {
    if (ZovFittingMachine* machine = m_fittingMachine.Get(); machine && landed) machine->FindParentArea(landed->Owner());
}

void ZovFittingMachineSurface::OnOtherObjectDrag(ZovObject* draggedObj) {
    ZovFittingMachine* machine = m_fittingMachine.Get();
    if (machine && draggedObj && machine->CurrentAnimal() == draggedObj) machine->SetParentArea(nullptr);
}
