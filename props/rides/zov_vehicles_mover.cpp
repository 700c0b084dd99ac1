/*
 * Turns taps, game start and character drops into start, stop and rider calls on the linked
 * vehicle. The vehicle owns the motion state; this component reads it through Moving and does
 * nothing while no vehicle is linked.
 */
#include "props/rides/zov_vehicles_mover.h"

#include "characters/zov_character.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "props/rides/zov_vehicles_move.h"

QLLBY_REGISTER_COMPONENT(ZovVehiclesMover);

void ZovVehiclesMover::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_vehicleMove, m_moveOnStart, m_moveOnAttachCharacter, m_canTapToStop);
}

void ZovVehiclesMover::OnStartGame() {
    if (ZovVehiclesMove* v = m_vehicleMove.Get(); v && m_moveOnStart) v->StartMove();
}

void ZovVehiclesMover::OnTap(platform::Collider2D* pressedCol2D) {
    ZovVehiclesMove* v = m_vehicleMove.Get();
    if (!v || !pressedCol2D || !pressedCol2D->node() || pressedCol2D->node()->name() != kStartArea) return;
    // A vehicle waiting at a light still counts as moving, so a tap there does not replay the
    // start sound.
    if (!v->Moving()) {
        v->StartMove();
    } else if (m_canTapToStop) {
        // A vehicle held at a light stays held and drives on when walking ends.
        v->StopTaggedSounds();
        // StopMove touches neither the sound nor the speed, so a later start resumes at the speed
        // reached.
        v->StopMove();
    }
}

void ZovVehiclesMover::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovVehiclesMove* v = m_vehicleMove.Get();
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    if (!v || !character) return;
    v->OnCharEnter(character);
    // A moving vehicle just takes the rider on; another StartMove would play the start sound
    // again.
    if (!v->Moving() && m_moveOnAttachCharacter) v->StartMove();
}

void ZovVehiclesMover::OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    if (ZovVehiclesMove* v = m_vehicleMove.Get(); v && ZovCharacter::Dropped(moveCollider, colliderData)) v->OnCharExit();
}
