/*
 * Registers the move tween component, lists its authored fields and builds its CTweenMove.
 * TweenComponent::Setup calls Build with the object the tween is to drive.
 */
#include "tween/components/tween_move.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenMove);

void TweenMove::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_type, m_moveData, m_loopData);
}

std::unique_ptr<CTweenMove> TweenMove::Build(platform::Node* tweenObject) const {
    return std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, tweenObject, m_moveData, m_loopData);
}
