/*
 * Turns the wheel nodes by the frame time and then sets the gondolas' world rotation back to
 * upright. The order matters, because a gondola under a wheel node inherits that frame's turn.
 */
#include "props/rides/zov_ferris_wheel.h"

#include <cmath>

#include "platform/core/quaternion.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovFerrisWheel);

void ZovFerrisWheel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spinningObjects, m_unspinnableContent, m_rpm);
}

void ZovFerrisWheel::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    // Emptied first, so a repeated init doesn't list the gondolas twice.
    m_unspinnableObjects.clear();
    for (const auto& content : m_unspinnableContent)
        if (platform::Node* n = content.Get())
            for (const auto& child : n->children()) m_unspinnableObjects.push_back(child);
}

void ZovFerrisWheel::UpdateComponent(float dt) {
    for (const auto& s : m_spinningObjects)
        if (platform::Node* n = s.Get()) {
            // At 10 rpm this adds 60 degrees a second: from 350, half a second gives 380, which
            // wraps to 20.
            const float z = std::fmod(n->localEulerAngles().z + dt * 360 * m_rpm / 60, 360.0f);
            // fmod keeps the sign, so a backward turn to -20 is stored as 340.
            n->SetLocalEulerAngles({0, 0, z < 0 ? z + 360 : z});
        }
    for (const auto& u : m_unspinnableObjects)
        if (platform::Node* n = u.Get()) n->SetRotation(platform::Quaternion::identity());
}
