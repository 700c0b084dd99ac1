/*
 * Listens for events and, when one matches m_onDestroy, clears all the listed places through the
 * single-place component's static EmptyPlaces. It keeps no emptying logic of its own, so a change
 * there changes both components.
 */
#include "props/general/zov_destroy_all_objects_in_multi_un_move_collider.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/zov_destroya_all_objects_in_un_move_collider.h"

QLLBY_REGISTER_COMPONENT(ZovDestroyAllObjectsInMultiUnMoveCollider);

void ZovDestroyAllObjectsInMultiUnMoveCollider::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_partRefs, m_onDestroy);
}

void ZovDestroyAllObjectsInMultiUnMoveCollider::InitComponent(ISceneStarter* sceneStarter,
                                                              ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
}

// The whole list goes over in one call, so an object is looked at once however many places are
// listed. Two matching receivers make two calls.
bool ZovDestroyAllObjectsInMultiUnMoveCollider::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    for (const BaseReceiverEv& receiver : m_onDestroy)
        if (receiver.Matches(ev, scope, false))
            ZovDestroyaAllObjectsInUnMoveCollider::EmptyPlaces(Owner(), m_gameController.Get(), m_partRefs);
    return false;
}
