/*
 * Empties a place when a matching event arrives. OnReceiveEvent passes its one place to
 * EmptyPlaces, which picks the owner's destroyable children lying there and sends them to the
 * destruction controller. InitComponent has to run first, since without a game controller
 * EmptyPlaces returns at once.
 */
#include "props/general/zov_destroya_all_objects_in_un_move_collider.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/zov_destroyable.h"

QLLBY_REGISTER_COMPONENT(ZovDestroyaAllObjectsInUnMoveCollider);

void ZovDestroyaAllObjectsInUnMoveCollider::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_partRef, m_onDestroy);
}

void ZovDestroyaAllObjectsInUnMoveCollider::InitComponent(ISceneStarter* sceneStarter,
                                                          ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
}

bool ZovDestroyaAllObjectsInUnMoveCollider::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    for (const BaseReceiverEv& receiver : m_onDestroy)
        if (receiver.Matches(ev, scope, false)) EmptyPlaces(Owner(), m_gameController.Get(), {m_partRef});
    return false;
}

void ZovDestroyaAllObjectsInUnMoveCollider::EmptyPlaces(ZovObject* owner, ZovGameController* game,
                                                        const std::vector<platform::Ref<ZovUnmoveColliderPart>>& parts) {
    // A missing game, a missing controller and one of another type all end up as null here, and
    // then nothing is thrown away.
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (!owner || !destruction) return;
    // Objects are gathered first and trashed afterwards, so the walk over the children is over
    // before ToTrash can change them.
    std::vector<platform::Ref<ZovObject>> doomed;
    owner->Parenting().Loop([&](ZovObject* child) {
        platform::Node* parent = child ? child->node()->parent() : nullptr;
        // Only the direct parent node counts: an object under a holder node that itself sits in
        // the part is not in place. Empty part references are skipped.
        const bool inPlace = parent && std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
                                 return part && part->node() == parent;
                             });
        if (inPlace && child->ComponentSystem().GetComponent<ZovDestroyable>()) doomed.emplace_back(child);
    });
    for (const platform::Ref<ZovObject>& obj : doomed)
        if (ZovObject* o = obj.Get()) destruction->ToTrash(o);
}
