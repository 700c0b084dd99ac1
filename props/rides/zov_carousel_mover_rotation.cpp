/*
 * Swings parts around z by a shared running angle plus a phase for each part. Simulate advances
 * that angle at the ride's pace and moves a blend between 0 and 1, and UpdateParts mixes the swing
 * with the angles stored by Init.
 */
#include "props/rides/zov_carousel_mover_rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCarouselMoverRotation);

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void ZovCarouselMoverRotation::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_movingPart, m_movementType, m_movementAngle, m_period, m_maxModiferRPM, m_returnToOriginal,
                 m_returnTime);
}

void ZovCarouselMoverRotation::Init(ZovCarousel* controller) {
    ZovCarouselMovingObject::Init(controller);
    m_movingRad = platform::Random::Value() * 2 * kPi;
    m_phase = Phases(m_movementType, m_movingPart.size());
    m_originalAngle.clear();
    // Stored before UpdateParts writes to the same z angles, which would otherwise lose the
    // resting pose.
    for (const auto& p : m_movingPart) m_originalAngle.push_back(p.Get() ? p->localEulerAngles().z : 0);
    UpdateParts();
}

void ZovCarouselMoverRotation::Simulate(float dt) {
    const float step = m_returnTime > 0 ? dt / m_returnTime : 1;
    float f = 1;
    if (HasController() && std::fabs(Rpm() / m_maxModiferRPM) <= 1) {
        f = std::fabs(Rpm() / m_maxModiferRPM);
        // At rpm 0 the swing freezes and the blend runs down to 0. With m_returnTime 1.5 and
        // frames of 0.03 s a step is 0.02, so a full return takes 50 frames.
        m_movingAngleMod = Rpm() != 0 ? std::min(m_movingAngleMod + step, 1.0f) : std::max(m_movingAngleMod - step, 0.0f);
    } else {
        m_movingAngleMod = std::min(m_movingAngleMod + step, 1.0f);
    }
    if (m_period > 0) m_movingRad += f * dt * 2 * kPi / m_period;
    UpdateParts();
}

void ZovCarouselMoverRotation::UpdateParts() {
    const float blend = std::clamp(m_returnToOriginal ? m_movingAngleMod : 1.0f, 0.0f, 1.0f);
    for (size_t k = 0; k < m_movingPart.size() && k < m_phase.size(); ++k) {
        platform::Node* part = m_movingPart[k].Get();
        if (!part) continue;
        // The sine is mapped from -1..1 to 0..1, so a sine of 0 gives the middle of the range.
        const float target = m_movementAngle.GetLerp((std::sin(m_movingRad + m_phase[k]) + 1) * 0.5f);
        const float rest = m_originalAngle[k];
        platform::Vector3 e = part->localEulerAngles();
        e.z = rest + blend * (target - rest);
        part->SetLocalEulerAngles(e);
    }
}
