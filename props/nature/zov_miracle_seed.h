#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "props/nature/zov_seed.h"

namespace platform {
class SpriteRenderer;
}

// A seed bottle that plants and waters in one go, and is never used up.
class ZovMiracleSeed : public ZovSeed {
    QLLBY_COMPONENT(ZovMiracleSeed)

public:
    static constexpr float kPourTime = 0.5f;
    static constexpr const char* kPourSfx = "watering_can";

    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void SeedingAnimation(ZovSoil* soil) override;
    void StopSeedingAnimation() override;

    platform::Ref<platform::SpriteRenderer> m_baseTexture;

private:
    platform::Routine PourAndWater(platform::Ref<ZovSoil> soil);
};
