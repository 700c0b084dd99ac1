#include "tween/components/tween_number.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(TweenNumber);

void TweenNumber::Describe(platform::Fields& f) {
    f.Field("m_tweenData", m_tweenData);
    f.Field("m_type", m_type);
    f.Field("m_numData", m_numData);
    f.Field("m_loopData", m_loopData);
}

std::unique_ptr<CTweenNumber> TweenNumber::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, tweenObject, m_numData, m_loopData);
}
