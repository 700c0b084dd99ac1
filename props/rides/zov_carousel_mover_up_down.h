#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/motion/zov_motion.h"
#include "props/rides/zov_carousel_moving_object.h"

// Bobs parts up and down at a pace that follows the carousel's speed; they stop where they are
// when it stands still.
class ZovCarouselMoverUpDown : public ZovCarouselMovingObject {
    QLLBY_COMPONENT(ZovCarouselMoverUpDown)

public:
    void Describe(platform::Fields& f) override;
    void Init(ZovCarousel* controller) override;
    void Simulate(float dt) override;
    void SetWeight(int, float) override {}
    void SetRadian(int, float) override {}

    std::vector<platform::Ref<platform::Node>> m_movingPart;
    MovementType m_movementType = MovementType::Aligned;
    Range m_movementDiff{0, 1};
    float m_period = 1;
    float m_maxModiferRPM = 1;

private:
    float m_movingRad = 0;
    std::vector<float> m_phase;
};
