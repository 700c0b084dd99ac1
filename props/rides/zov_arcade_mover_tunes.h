#pragma once
#include <vector>

#include "props/rides/zov_arcade_mover.h"

// Notes on lanes of their own: one queue per lane, each wave on different lanes. Switched off,
// the cabinet fades out and then empties its lanes.
class ZovArcadeMoverTunes : public ZovArcadeMover {
    QLLBY_COMPONENT(ZovArcadeMoverTunes)

public:
    ZovArcadeMoverTunes() : ZovArcadeMover(0.5f) {}
    void Describe(platform::Fields& f) override;

    void Simulate(float dt) override;
    void DisableSimulate(float dt) override;
    void OnTap(ZovTapArea* area) override;
    void HighlightCheck(ZovTapArea* area) override;

    std::vector<TuneProp> m_tunes;

private:
    void SpawnWave();
    // Lane by lane, so a light two lanes share fades twice as fast.
    void FadeLights(float dt);
};
