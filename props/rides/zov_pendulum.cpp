/*
 * Swings a node about angle 0, released at rest from m_preferedAngle. InitComponent sets that
 * start, and UpdateComponent turns the node before it changes the velocity for the next frame.
 */
#include "props/rides/zov_pendulum.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovPendulum);

void ZovPendulum::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_preferedAngle, m_swingPower);
}

void ZovPendulum::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_currentAngle = m_preferedAngle;
    m_angularVelocity = 0;
    if (platform::Node* n = node()) n->SetLocalRotationZ(m_currentAngle);
}

void ZovPendulum::UpdateComponent(float dt) {
    m_currentAngle += m_angularVelocity * dt;
    if (platform::Node* n = node()) n->SetLocalRotationZ(m_currentAngle);
    // The pull depends on the side, not the distance. With both fields at 5 and dt 0.1, the first
    // frame stays at 5 and sets the velocity to -2.5, and the second reaches 4.75.
    if (m_currentAngle != 0) m_angularVelocity -= (m_currentAngle > 0 ? 1.0f : -1.0f) * m_preferedAngle * dt * m_swingPower;
}
