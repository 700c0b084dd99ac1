/*
 * Declares a shelf component that keeps one current level index and changes levels in a routine.
 * The event receivers, collider nodes, content node and spacing are public data, while the index
 * and the routine handle are private and can be read from outside only through CurrentIndex and
 * Moving.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class SfxManager;

// A rack that scrolls its levels up and down on button events; only the level in view is usable.
class ZovGardenShelf : public ZovComponentActive, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovGardenShelf)

public:
    static constexpr float m_scrollDuration = 0.4f;
    static constexpr const char* kMoveSfx = "handle_move";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int CurrentIndex() const { return m_currentIndex; }
    // Asks the routine handle itself, so no separate flag has to be kept in step with the scroll.
    bool Moving() const { return m_move.IsRunning(); }

    std::vector<BaseReceiverEv> m_eventReceiver;
    std::vector<platform::Ref<platform::Node>> m_transColliders;
    platform::Ref<platform::Node> m_content;
    float m_yBetween = 0;

private:
    void DisableAll();
    void EnableCurrent();
    void ChangeLevel(int index);
    platform::Routine Move(int from, int to);

    int m_currentIndex = 0;
    platform::RoutineHandle m_move;
    platform::Ref<SfxManager> m_sfxManager;
};
