#pragma once
#include "props/rides/zov_vehicles_move.h"

// A vehicle that crosses to the right border and waits there, then when started again drives
// back left and comes round from the left border after its reappear delay.
class ZovVechiclesMoveRightLeft : public ZovVehiclesMove {
    QLLBY_COMPONENT(ZovVechiclesMoveRightLeft)

public:
    void UpdateComponent(float dt) override;

protected:
    void ReShow() override;
};
