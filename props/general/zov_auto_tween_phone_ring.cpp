#include "props/general/zov_auto_tween_phone_ring.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_phone_ring.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenPhoneRing);

void ZovAutoTweenPhoneRing::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    f.Field("m_jump", m_jump);
    f.Field("m_jumpSpeed", m_jumpSpeed);
    f.Field("m_rotation", m_rotation);
    f.Field("m_rotationSpeed", m_rotationSpeed);
    f.Field("m_totalRotation", m_totalRotation);
    f.Field("m_delay", m_delay);
}

void ZovAutoTweenPhoneRing::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    m_autoTween = std::make_unique<CAutoTweenPhoneRing>(m_jump, m_jumpSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay, TargetObject(), m_loopData);
    SetupTween(m_autoTween.get());
}
