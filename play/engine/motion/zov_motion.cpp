/*
 * Swings one node about its rest rotation. Init records the rest and the sensitivity and has to
 * run first; Moved turns a movement into a push, and the next UpdateMotion recovers, applies the
 * push, clamps the swing and writes the rotation. Separately from the swing, m_overrideCtr blends
 * the rest from its own rotation at 0 to the override at 1.
 */
#include "play/engine/motion/zov_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovMotion);

float Range::GetLerp(float t) const { return min + std::clamp(t, 0.0f, 1.0f) * (max - min); }

float Range::GetRandom() const { return platform::Random::Range(min, max); }

void Range::Describe(platform::Fields& f) { QLLBY_FIELDS(f, min, max); }

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float Wrap360(float deg) {
    // Works for negative angles too: -90 / 360 floors to -1, which gives 270.
    float d = deg - std::floor(deg / 360.0f) * 360.0f;
    return std::clamp(d, 0.0f, 360.0f);
}
// Engine angles into [0, 360), with 360 itself folded to 0.
float Angle360(float deg) {
    float d = Wrap360(deg);
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

void ZovMotion::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_enabled, m_originAngle, m_maxAngleRange, m_minAngleRange, m_overrideSensitivity);
}

void ZovMotion::Init() {
    m_defaultRotation = Angle360(node()->localRotationZ());
    // The values are copied, so a later change to the asset takes effect only after another Init.
    if (const SensitivityData* s = m_overrideSensitivity.get())
        m_actualSensitivity = Sensitivity{s->m_value, s->m_angle, s->m_recover};
    else
        m_actualSensitivity = Sensitivity{m_sensitivity, m_sensitivity_angle, m_recoverValue};
    if (m_minAngleRange > 0 || m_maxAngleRange < 0) {
        platform::Log::Warning(node()->Path(), ": ZovMotion angle range [", m_minAngleRange, ", ", m_maxAngleRange,
                               "] leaves out 0 and is widened to hold it");
        m_minAngleRange = std::min(m_minAngleRange, 0.0f);
        m_maxAngleRange = std::max(m_maxAngleRange, 0.0f);
    }
}

void ZovMotion::UpdateMotion(float dt) {
    // At a duration of 0.5 and a dt of 0.1 the blend moves by 0.2 per update; a duration of zero
    // or less finishes it in one.
    const float step = OverrideChangeDuration > 0 ? dt / OverrideChangeDuration : 1.0f;
    if (m_isOverride && m_overrideCtr < 1)
        m_overrideCtr = m_enabled ? m_overrideCtr + std::min(1 - m_overrideCtr, step) : 1;
    else if (!m_isOverride && m_overrideCtr > 0)
        m_overrideCtr = m_enabled ? m_overrideCtr - std::min(m_overrideCtr, step) : 0;
    if (!m_enabled) return;

    // Recovery is linear and stops at 0 without crossing it: the default sensitivity takes back
    // 21.6 degrees in 0.1 seconds.
    const float a = m_actualSensitivity.angle * m_actualSensitivity.recover * dt;
    if (m_angleRange > 0)
        m_angleRange = std::max(0.0f, m_angleRange - a);
    else if (m_angleRange < 0)
        m_angleRange = std::min(0.0f, m_angleRange + a);

    m_angleRange += m_angleAdded * dt;
    m_angleRange = std::min(m_angleRange, m_maxAngleRange);
    m_angleRange = std::max(m_angleRange, m_minAngleRange);
    // A push counts for one update, so without a new Moved the recovery takes over.
    m_angleAdded = 0;

    float d = Wrap360(m_overrideRotation - m_defaultRotation);
    // Turns the shorter way: from a rest of 10 to an override of 350, 340 becomes -20.
    if (d > 180) d -= 360;
    const float z = m_angleRange + m_defaultRotation + std::clamp(m_overrideCtr, 0.0f, 1.0f) * d;
    node()->SetLocalRotationZ(z);
}

void ZovMotion::Moved(Vector2 delta) {
    const float theta = (Angle360(node()->eulerAngles().z) + m_originAngle) * kDegToRad;
    const float k = m_actualSensitivity.angle * m_actualSensitivity.value;
    // Assigned, not added: of several calls between two updates only the last one counts. At a
    // theta of 0 only delta.x pushes, at 90 degrees only delta.y.
    m_angleAdded = -delta.y * k * std::sin(theta) - delta.x * k * std::cos(theta);
}

void ZovMotion::SetOverride() { SetOverride(Angle360(node()->localRotationZ())); }

void ZovMotion::SetOverride(float newRotation) {
    m_overrideRotation = newRotation;
    m_isOverride = true;
    if (!m_enabled) m_overrideCtr = 1;
}

void ZovMotion::DisableOverride() {
    m_isOverride = false;
    if (!m_enabled) m_overrideCtr = 0;
}

bool ZovMotion::InOriginalPosition() const { return m_angleRange == 0 && m_angleAdded == 0; }

void ZovMotion::Reset() {
    // With the rest itself as the override, the blend adds nothing and only the swing is left to
    // recover.
    if (m_enabled) SetOverride(m_defaultRotation);
}

void ZovMotion::SetEnable(bool isEnable, bool forceToDefault) {
    m_enabled = isEnable;
    // Without forceToDefault a disabled part stays frozen at the rotation it has.
    if (!isEnable && forceToDefault) {
        node()->SetLocalRotationZ(m_defaultRotation);
        m_angleRange = 0;
        m_angleAdded = 0;
    }
}
