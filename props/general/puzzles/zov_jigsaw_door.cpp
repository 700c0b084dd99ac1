/*
 * Passes the result of a jigsaw check on to a door. At once or after m_delay seconds, the result
 * goes to door 0, one tap area is switched on and the other off, and then the caller's callback
 * runs. A false result takes the same path with the two tap areas the other way round.
 */
#include "props/general/puzzles/zov_jigsaw_door.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovJigsawDoor);

void ZovJigsawDoor::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_door, m_tapOpenDoor, m_tapBlocker, m_delay);
}

void ZovJigsawDoor::OnPuzzleSolved(bool value, std::function<void()> onAfterCheck) {
    // Without a door the call ends here, and onAfterCheck is not run either.
    if (!m_door) return;
    if (m_delay > 0)
        StartRoutine(SolvedLater(value, std::move(onAfterCheck)));
    else
        Solved(value, onAfterCheck);
}

void ZovJigsawDoor::Solved(bool value, const std::function<void()>& onAfterCheck) {
    ToggleOpen(value);
    UnlockTapOpen(value);
    if (onAfterCheck) onAfterCheck();
}

platform::Routine ZovJigsawDoor::SolvedLater(bool value, std::function<void()> onAfterCheck) {
    co_await platform::WaitSeconds{m_delay};
    Solved(value, onAfterCheck);
}

void ZovJigsawDoor::ToggleOpen(bool value) {
    if (ZovDoor* door = m_door.Get()) door->SetDoorOpen(0, value);
}

void ZovJigsawDoor::UnlockTapOpen(bool statement) {
    if (ZovTapArea* open = m_tapOpenDoor.Get()) open->node()->SetActive(statement);
    if (ZovTapArea* blocker = m_tapBlocker.Get()) blocker->node()->SetActive(!statement);
}
