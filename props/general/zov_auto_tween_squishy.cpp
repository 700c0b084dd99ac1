/*
 * Builds the squash auto tween from its direction flag, distances, speed, count and delay, then
 * has the base set it up.
 */
#include "props/general/zov_auto_tween_squishy.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/auto/c_auto_tween_squishy.h"

QLLBY_REGISTER_COMPONENT(ZovAutoTweenSquishy);

void ZovAutoTweenSquishy::Describe(platform::Fields& f) {
    ZovAutoTween::Describe(f);
    QLLBY_FIELDS(f, m_isHorizontalSquish, m_deltaSquishX, m_deltaSquishY, m_squishSpeed, m_totalSquishTime, m_delay);
}

void ZovAutoTweenSquishy::InitAutoTween(ZovObject* owner) {
    ZovAutoTween::InitAutoTween(owner);
    // The arguments go by position and several are floats, so swapping two would still compile;
    // keep them in the constructor's order.
    m_autoTween = std::make_unique<CAutoTweenSquishy>(m_isHorizontalSquish, m_deltaSquishX, m_deltaSquishY, m_squishSpeed, m_totalSquishTime, m_delay, TargetObject(), m_loopData);
    SetupTween(m_autoTween.get());
}
