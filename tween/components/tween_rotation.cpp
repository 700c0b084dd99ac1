/*
 * Registers the rotation tween component, lists its authored fields and builds its CTweenRotation.
 * TweenComponent::Setup calls Build with the object the tween is to drive.
 */
#include "tween/components/tween_rotation.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenRotation);

void TweenRotation::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_rotationData, m_loopData);
}

std::unique_ptr<CTweenRotation> TweenRotation::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenRotation>(m_tweenData.m_id, m_type, tweenObject, m_rotationData, m_loopData);
}
