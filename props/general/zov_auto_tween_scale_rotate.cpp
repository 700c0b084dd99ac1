#include "props/general/zov_auto_tween_scale_rotate.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_scale_rotate.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenScaleRotate);

void ZovAutoTweenScaleRotate::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    f.Field("m_scaleTo", m_scaleTo);
    f.Field("m_scaleSpeed", m_scaleSpeed);
    f.Field("m_rotation", m_rotation);
    f.Field("m_rotationSpeed", m_rotationSpeed);
    f.Field("m_totalRotation", m_totalRotation);
    f.Field("m_delay", m_delay);
}

void ZovAutoTweenScaleRotate::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    m_autoTween = std::make_unique<CAutoTweenScaleRotate>(m_scaleTo, m_scaleSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay, TargetObject(), m_loopData);
    SetupTween(m_autoTween.get());
}
