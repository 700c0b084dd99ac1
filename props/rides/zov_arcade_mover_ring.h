#pragma once
#include <vector>

#include "props/rides/zov_arcade_mover.h"

// Notes on groups of lanes (rings): the lanes of a ring share one queue, and each wave takes
// different rings. Switched off, the notes stop where they are, unseen.
class ZovArcadeMoverRing : public ZovArcadeMover {
    QLLBY_COMPONENT(ZovArcadeMoverRing)

public:
    struct RingGroup {
        std::vector<TuneProp> tunes;
        void Describe(platform::Fields& f);
    };

    ZovArcadeMoverRing() : ZovArcadeMover(1) {}
    void Describe(platform::Fields& f) override;

    void Init(ZovArcadeController* controller) override;
    void Simulate(float dt) override;
    void DisableSimulate(float dt) override;
    void OnTap(ZovTapArea* area) override;
    void HighlightCheck(ZovTapArea* area) override;

    const std::vector<platform::Ref<platform::SpriteRenderer>>& Highlights() const { return m_highlights; }

    std::vector<RingGroup> m_rings;

private:
    void SpawnWave();
    void FadeLights(float dt);

    std::vector<platform::Ref<platform::SpriteRenderer>> m_highlights;
};
