/*
 * Registers the scale tween component, lists its authored fields and builds its CTweenScale.
 * TweenComponent::Setup calls Build with the object the tween is to drive.
 */
#include "tween/components/tween_scale.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenScale);

void TweenScale::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_scaleData, m_loopData);
}

std::unique_ptr<CTweenScale> TweenScale::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenScale>(m_tweenData.m_id, m_type, tweenObject, m_scaleData, m_loopData);
}
