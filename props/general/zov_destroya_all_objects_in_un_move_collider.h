#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovUnmoveColliderPart;

// On one of its events, throws away every destroyable object lying in its place (a basket
// emptied); other objects stay.
class ZovDestroyaAllObjectsInUnMoveCollider : public ZovComponentActive {
    QLLBY_COMPONENT(ZovDestroyaAllObjectsInUnMoveCollider)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // The direct child objects of owner lying in one of the parts that can be destroyed go to
    // the trash, in order.
    static void EmptyPlaces(ZovObject* owner, ZovGameController* game,
                            const std::vector<platform::Ref<ZovUnmoveColliderPart>>& parts);

    platform::Ref<ZovUnmoveColliderPart> m_partRef;
    std::vector<BaseReceiverEv> m_onDestroy;

private:
    platform::Ref<ZovGameController> m_gameController;
};
