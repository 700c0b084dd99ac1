#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "props/general/zov_tap_emit_particle.h"

// The tap effect with a tween of its own and more sounds (a confetti popper that jumps).
class ZovTapPlayTweenAndParticle : public ZovTapEmitParticle {
    QLLBY_COMPONENT(ZovTapPlayTweenAndParticle)

public:
    void Describe(platform::Fields& f) override;

    std::string m_tweenToPlay;
    std::vector<SfxData> m_otherSfx;

protected:
    void AfterMainSound() override;
    void AfterParticles() override;
};
