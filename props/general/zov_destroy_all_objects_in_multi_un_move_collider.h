/*
 * Declares an event-driven component that holds a list of places and the events that empty them,
 * with the game controller kept from init for reaching the destruction controller.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovUnmoveColliderPart;

// The emptying of ZovDestroyaAllObjectsInUnMoveCollider over several places at once (a table
// cleared).
class ZovDestroyAllObjectsInMultiUnMoveCollider : public ZovComponentActive {
    QLLBY_COMPONENT(ZovDestroyAllObjectsInMultiUnMoveCollider)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<platform::Ref<ZovUnmoveColliderPart>> m_partRefs;
    // Each entry is tested against an incoming event on its own, and one match is enough; an empty
    // list never empties anything.
    std::vector<BaseReceiverEv> m_onDestroy;

private:
    platform::Ref<ZovGameController> m_gameController;
};
