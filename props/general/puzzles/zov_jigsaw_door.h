#pragma once
#include <functional>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"

class ZovDoor;
class ZovTapArea;

// The door of a jigsaw lock: a solved puzzle opens door 0 after a delay and swaps the tap area
// that blocks it for the one that opens it.
class ZovJigsawDoor : public ZovComponentActive {
    QLLBY_COMPONENT(ZovJigsawDoor)

public:
    void Describe(platform::Fields& f) override;

    void OnPuzzleSolved(bool value, std::function<void()> onAfterCheck);
    void ToggleOpen(bool value);
    void UnlockTapOpen(bool statement);
    ZovDoor* Door() const { return m_door.Get(); }

    platform::Ref<ZovDoor> m_door;
    platform::Ref<ZovTapArea> m_tapOpenDoor;
    platform::Ref<ZovTapArea> m_tapBlocker;
    float m_delay = 0;

private:
    void Solved(bool value, const std::function<void()>& onAfterCheck);
    platform::Routine SolvedLater(bool value, std::function<void()> onAfterCheck);
};
