/*
 * Registers the number tween component, lists its fields and builds its CTweenNumber from a single
 * NumberData, not a list of steps, when TweenComponent::Setup asks for it.
 */
#include "tween/components/tween_number.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(TweenNumber);

void TweenNumber::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_numData, m_loopData);
}

std::unique_ptr<CTweenNumber> TweenNumber::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, tweenObject, m_numData, m_loopData);
}
