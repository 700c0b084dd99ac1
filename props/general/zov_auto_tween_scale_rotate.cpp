/*
 * Builds the swell-and-swing auto tween from this component's fields and registers it with the
 * base, in the same order as its sibling props.
 */
#include "props/general/zov_auto_tween_scale_rotate.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_scale_rotate.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenScaleRotate);

void ZovAutoTweenScaleRotate::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    QLLBY_FIELDS(f, m_scaleTo, m_scaleSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay);
}

void ZovAutoTweenScaleRotate::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    // The fields are read here, at init, and TargetObject() may be null if no live target is set.
    m_autoTween = std::make_unique<CAutoTweenScaleRotate>(m_scaleTo, m_scaleSpeed, m_rotation, m_rotationSpeed, m_totalRotation, m_delay, TargetObject(), m_loopData);
    SetupTween(m_autoTween.get());
}
