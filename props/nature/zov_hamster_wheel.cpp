/*
 * Turns a wheel node at a speed that climbs while an animal is present and falls back to zero
 * after it leaves. Landing and removal only flip m_hasHamster and start a tween; UpdateComponent
 * reads that flag, adjusts the speed and applies the rotation. AfterInitComponent sets the same
 * flag for an animal already on the surface.
 */
#include "props/nature/zov_hamster_wheel.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/zov_animal.h"

QLLBY_REGISTER_COMPONENT(ZovHamsterWheel);

void ZovHamsterWheel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spinningPart, m_rollingSurface, m_maxRPS, m_rpsIncrement);
}

void ZovHamsterWheel::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_currentRps = 0;
}

void ZovHamsterWheel::AfterInitComponent() {
    platform::Node* surface = m_rollingSurface.Get();
    if (!surface) return;
    // The loop overwrites this, so the last child with a ZovObject alone decides the flag.
    ZovObject* last = nullptr;
    for (const auto& child : surface->children())
        if (auto* obj = child->GetComponent<ZovObject>()) last = obj;
    m_hasHamster = ZovAnimal::IsAnimal(last);
    if (m_hasHamster) Play("tw_spin");
}

void ZovHamsterWheel::Play(const char* tween) {
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(tween, {});
}

void ZovHamsterWheel::OnObjectLanded(IGravityable*) {
    m_hasHamster = true;
    Play("tw_spin");
}

void ZovHamsterWheel::OnObjectRemoved(IGravityable*) {
    m_hasHamster = false;
    Play("tw_stop");
}

bool ZovHamsterWheel::IsValidFallingObj(ZovObject* fallingObj) { return ZovAnimal::IsAnimal(fallingObj); }

void ZovHamsterWheel::UpdateComponent(float dt) {
    // The sign of m_maxRPS alone sets the direction; fabs drops the sign of the increment.
    const float dir = m_maxRPS < 0 ? -1.0f : 1.0f;
    if (m_hasHamster && std::fabs(m_currentRps) < std::fabs(m_maxRPS)) {
        m_currentRps += std::fabs(m_rpsIncrement) * dir * dt;
        // Stops an overshoot: with a maximum of 5, a step from 4.95 to 5.05 is set back to 5.
        if (std::fabs(m_currentRps) > std::fabs(m_maxRPS)) m_currentRps = m_maxRPS;
    } else if (!m_hasHamster && m_currentRps != 0) {
        const float a = std::fabs(m_rpsIncrement) * dir * dt;
        // Ends at exactly 0 instead of crossing it: a speed of 0.05 with a step of 0.1 would
        // otherwise become -0.05 and turn the wheel backwards.
        m_currentRps = std::fabs(m_currentRps) - std::fabs(a) < 0 ? 0 : m_currentRps - a;
    }
    platform::Node* wheel = m_spinningPart.Get();
    if (!wheel || m_currentRps == 0) return;
    // Turns per second times 360 gives degrees: 5 turns per second over 0.02 s is 36 degrees.
    wheel->SetLocalRotationZ(wheel->localRotationZ() + m_currentRps * 360 * dt);
}
