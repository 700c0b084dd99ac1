/*
 * Turns landings and drags on the platform into SetAnimal calls on the linked machine.
 */
#include "props/nature/zov_animal_care_machine_surface.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/nature/zov_animal.h"
#include "props/nature/zov_animal_care_machine.h"

QLLBY_REGISTER_COMPONENT(ZovAnimalCareMachineSurface);

void ZovAnimalCareMachineSurface::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (ZovAnimalCareMachine* machine = m_animalCareMachine.Get(); machine && ZovAnimal::IsAnimal(obj))
        machine->SetAnimal(obj);
}

void ZovAnimalCareMachineSurface::OnOtherObjectDrag(ZovObject* draggedObj) {
    ZovAnimalCareMachine* machine = m_animalCareMachine.Get();
    // The null check on draggedObj matters because an empty machine also reports null, and the two
    // would compare equal.
    if (machine && draggedObj && machine->CurrentAnimal() == draggedObj) machine->SetAnimal(nullptr);
}
