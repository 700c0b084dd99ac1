#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/motion/zov_motion.h"
#include "props/rides/zov_carousel_moving_object.h"

// Rocks parts back and forth within an angle range while the carousel turns; a stopped carousel
// lets them return to their authored angles over m_returnTime.
class ZovCarouselMoverRotation : public ZovCarouselMovingObject {
    QLLBY_COMPONENT(ZovCarouselMoverRotation)

public:
    void Describe(platform::Fields& f) override;
    void Init(ZovCarousel* controller) override;
    void Simulate(float dt) override;
    void SetWeight(int, float) override {}
    void SetRadian(int, float) override {}

    float MovingAngleMod() const { return m_movingAngleMod; }

    std::vector<platform::Ref<platform::Node>> m_movingPart;
    MovementType m_movementType = MovementType::Aligned;
    Range m_movementAngle{-10, 10};
    float m_period = 1;
    float m_maxModiferRPM = 1;
    bool m_returnToOriginal = true;
    float m_returnTime = 1.5f;

private:
    void UpdateParts();

    float m_movingRad = 0;
    float m_movingAngleMod = 0;
    std::vector<float> m_phase;
    std::vector<float> m_originalAngle;
};
