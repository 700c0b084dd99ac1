/*
 * Registers the colour tween component, lists its authored fields and builds its CTweenColor.
 * TweenComponent::Setup calls Build with the object the tween is to drive.
 */
#include "tween/components/tween_color.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenColor);

void TweenColor::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_colorData, m_loopData);
}

std::unique_ptr<CTweenColor> TweenColor::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenColor>(m_tweenData.m_id, m_type, tweenObject, m_colorData, m_loopData);
}
