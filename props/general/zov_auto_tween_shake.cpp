/*
 * Turns the two shake distances and the speed into an auto tween and gives it to the base to set
 * up.
 */
#include "props/general/zov_auto_tween_shake.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_shake.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenShake);

void ZovAutoTweenShake::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    QLLBY_FIELDS(f, m_shakeDeltaX, m_shakeDeltaY, m_shakeSpeed);
}

void ZovAutoTweenShake::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    m_autoTween = std::make_unique<CAutoTweenShake>(m_shakeDeltaX, m_shakeDeltaY, m_shakeSpeed, TargetObject(), m_loopData);
    // SetupTween must come after the assignment, as until then m_autoTween is empty or holds the
    // earlier tween.
    SetupTween(m_autoTween.get());
}
