/*
 * Sends the vehicle past the right border, broadcasts the event, and brings it back through
 * ReShow, where m_isReshow arms the parking check at m_initX. With m_neverStop that flag stays
 * unset, so the vehicle keeps circling.
 */
#include "props/rides/zov_vehicles_move_once.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"

QLLBY_REGISTER_COMPONENT(ZovVehiclesMoveOnce);

void ZovVehiclesMoveOnce::Describe(platform::Fields& f) {
    ZovVehiclesMove::Describe(f);
    QLLBY_FIELDS(f, m_neverStop, m_resetOnStart, m_useLocalWhenReset);
}

void ZovVehiclesMoveOnce::OnStartGame() {
    ZovVehiclesMove::OnStartGame();
    if (m_resetOnStart && Trans())
        Trans()->SetLocalPosition({m_defaultPos.x, m_defaultPos.y, Trans()->localPosition().z});
}

void ZovVehiclesMoveOnce::UpdateComponent(float dt) {
    ZovVehiclesMove::UpdateComponent(dt);
    if (!Trans()) return;
    UpdateReShowTimer(dt);
    if (!m_isMoving) return;
    if (Trans()->position().x > m_rightBorder) {
        BaseSenderEv ev(kReachEndEvent);
        BroadcastEvent(ev);
        // Its speed and its sound carry on into the return.
        m_isMoving = false;
        // With no delay ReShow runs right here, so the parking check below already sees the
        // vehicle at the left border.
        StartReShowTimer();
    }
    if (m_isReshow) {
        // m_initX is compared and written in the same space, local or world, so the vehicle parks
        // on the coordinate it was tested against.
        const float x = m_useLocalWhenReset ? Trans()->localPosition().x : Trans()->position().x;
        if (x > m_initX) {
            if (m_useLocalWhenReset)
                SetLocalX(m_initX);
            else
                SetWorldX(m_initX);
            m_isReshow = false;
            Stop();
        }
    }
}

void ZovVehiclesMoveOnce::ReShow() {
    SetWorldX(m_leftBorder);
    m_isMoving = true;
    if (!m_neverStop) m_isReshow = true;
}
