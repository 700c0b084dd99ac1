/*
 * Turns a sideways drag into a steering value, m_ctr, that sets the wheel's angle and the car's
 * sideways speed. The drag handlers only update m_ctr and the dragging flag; UpdateComponent moves
 * the nodes, first the wheel and then the car.
 */
#include "props/rides/zov_racing_arcade_drag.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/swipe_event_data.h"

QLLBY_REGISTER_COMPONENT(ZovRacingArcadeDrag);

void ZovRacingArcadeDrag::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_car, m_center, m_maxMoveDistance, m_maxMovement, m_steer, m_defaultAngle, m_maxDragDistance,
                 m_maxAngleDistance);
}

void ZovRacingArcadeDrag::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_isDragging = false;
}

// The stored origin makes OnDrag return the present m_ctr at this position: at 0.5 with a reach of
// 500, a finger at 800 stores 550, and (800 - 550) / 500 is 0.5 again.
void ZovRacingArcadeDrag::OnStartSDrag(const SwipeEventData& ev) {
    m_isDragging = true;
    // The wheel carries on from where it stands, even while it springs back.
    m_initialDragX = ev.Pos.x - m_maxDragDistance * m_ctr;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("joystick", nullptr, 1);
}

void ZovRacingArcadeDrag::OnDrag(const SwipeEventData& ev) {
    if (m_maxDragDistance <= 0) return;
    m_ctr = std::clamp((ev.Pos.x - m_initialDragX) / m_maxDragDistance, -1.0f, 1.0f);
}

void ZovRacingArcadeDrag::OnEndDrag(const SwipeEventData&) { m_isDragging = false; }

void ZovRacingArcadeDrag::UpdateComponent(float dt) {
    if (platform::Node* steer = m_steer.Get()) {
        // The step is capped at what is left, so the wheel stops at 0 instead of swinging across:
        // 0.02 with a dt of 0.05 loses just 0.02.
        if (!m_isDragging) m_ctr -= (m_ctr > 0 ? 1.0f : -1.0f) * std::min(std::abs(m_ctr), dt);
        const float sign = m_ctr > 0 ? 1.0f : (m_ctr < 0 ? -1.0f : 0.0f);
        steer->SetLocalRotationZ(m_defaultAngle - m_maxAngleDistance * sign * std::min(std::abs(m_ctr), 1.0f));
    }
    if (platform::Node* car = m_car.Get()) {
        platform::Vector3 p = car->localPosition();
        // Steering acts as a speed, so a wheel held still keeps the car sliding until it meets the
        // limit.
        p.x = std::clamp(p.x + m_ctr * m_maxMovement * dt, m_center - m_maxMoveDistance, m_center + m_maxMoveDistance);
        car->SetLocalPosition(p);
    }
}
