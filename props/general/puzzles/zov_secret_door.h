#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "props/general/puzzles/zov_combination_reader.h"

class ZovDoor;

// A door that a code opens (right) or closes (wrong), after a delay; a restored state shows at once.
class ZovSecretDoor : public ZovCombinationReader {
    QLLBY_COMPONENT(ZovSecretDoor)

public:
    void Describe(platform::Fields& f) override;
    void ReadCombination(bool value) override;
    void InstantReadCombination(bool value) override;
    void ToggleOpen(bool value);

    platform::Ref<ZovDoor> m_door;
    float m_delay = 0;

private:
    platform::Routine ToggleLater(bool value);
};
