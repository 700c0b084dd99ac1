/*
 * Moves parts along y by a shared running angle plus a phase for each part, starting at a random
 * point of the cycle. The height is set outright from m_movementDiff, so an authored y is not
 * kept, while x and z are.
 */
#include "props/rides/zov_carousel_mover_up_down.h"

#include <cmath>
#include <numbers>

#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCarouselMoverUpDown);

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void ZovCarouselMoverUpDown::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_movingPart, m_movementType, m_movementDiff, m_period, m_maxModiferRPM);
}

void ZovCarouselMoverUpDown::Init(ZovCarousel* controller) {
    ZovCarouselMovingObject::Init(controller);
    m_movingRad = platform::Random::Value() * 2 * kPi;
    m_phase = Phases(m_movementType, m_movingPart.size());
}

void ZovCarouselMoverUpDown::Simulate(float dt) {
    // At full factor one cycle takes m_period seconds. A period of 0 or less holds the angle
    // still.
    if (m_period > 0) m_movingRad += SpeedFactor(m_maxModiferRPM) * dt * 2 * kPi / m_period;
    for (size_t k = 0; k < m_movingPart.size() && k < m_phase.size(); ++k) {
        platform::Node* part = m_movingPart[k].Get();
        if (!part) continue;
        platform::Vector3 p = part->localPosition();
        p.y = m_movementDiff.GetLerp((std::sin(m_movingRad + m_phase[k]) + 1) * 0.5f);
        part->SetLocalPosition(p);
    }
}
