/*
 * Turns the verdict on a code into the state of door 0; both entry points end in ToggleOpen, but
 * only ReadCombination can go through the delay.
 */
#include "props/general/puzzles/zov_secret_door.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovSecretDoor);

void ZovSecretDoor::Describe(platform::Fields& f) {
    ZovCombinationReader::Describe(f);
    QLLBY_FIELDS(f, m_door, m_delay);
}

void ZovSecretDoor::ReadCombination(bool value) {
    if (!m_door) return;
    if (m_delay > 0)
        StartRoutine(ToggleLater(value));
    else
        ToggleOpen(value);
}

void ZovSecretDoor::InstantReadCombination(bool value) {
    if (m_door) ToggleOpen(value);
}

void ZovSecretDoor::ToggleOpen(bool value) {
    if (ZovDoor* door = m_door.Get()) door->SetDoorOpen(0, value);
}

platform::Routine ZovSecretDoor::ToggleLater(bool value) {
    co_await platform::WaitSeconds{m_delay};
    // ToggleOpen looks the door up again, so one that vanished during the wait is skipped.
    ToggleOpen(value);
}
