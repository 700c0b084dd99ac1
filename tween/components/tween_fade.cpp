/*
 * Registers the fade tween component, lists its authored fields and builds its CTweenFade, handing
 * over the flip flag besides the steps. TweenComponent::Setup calls Build with the object to
 * drive.
 */
#include "tween/components/tween_fade.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenFade);

void TweenFade::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_fadeData, m_loopData, m_shouldFlipOnStart);
}

std::unique_ptr<CTweenFade> TweenFade::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenFade>(m_tweenData.m_id, m_type, tweenObject, m_fadeData, m_loopData,
                                        m_shouldFlipOnStart);
}
