/*
 * Builds the ring's auto tween from the component's own fields and passes it to the base's
 * SetupTween, leaving play and stop to the header's overrides.
 */
#include "props/general/zov_auto_tween_phone_ring.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_phone_ring.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenPhoneRing);

void ZovAutoTweenPhoneRing::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    QLLBY_FIELDS(f, m_jump, m_jumpSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay);
}

void ZovAutoTweenPhoneRing::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    // m_autoTween keeps ownership and SetupTween gets a bare pointer, so a second init destroys
    // the tween built before.
    m_autoTween = std::make_unique<CAutoTweenPhoneRing>(m_jump, m_jumpSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay, TargetObject(), m_loopData);
    SetupTween(m_autoTween.get());
}
