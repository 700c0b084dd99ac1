#pragma once
#include "props/rides/zov_vehicles_move.h"

// A vehicle that drives off past the right border (world x) and, unless it never stops, comes
// back in from the left and parks at its initial x.
class ZovVehiclesMoveOnce : public ZovVehiclesMove {
    QLLBY_COMPONENT(ZovVehiclesMoveOnce)

public:
    static constexpr const char* kReachEndEvent = "ev_on_reach_end";

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;

    bool IsReshow() const { return m_isReshow; }

    bool m_neverStop = false;
    bool m_resetOnStart = false;
    bool m_useLocalWhenReset = false;

protected:
    void ReShow() override;

private:
    bool m_isReshow = false;
};
