/*
 * Declares a button row whose current choice is shared by event handling and by the code that
 * selects buttons. InitComponent has to run before Buttons and Scroller give anything useful.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

namespace platform {
class ScrollRect;
}
class ZovUIButton;

// A row of overlay buttons that acts as one choice; drags that start on its buttons scroll it.
class ZovUIButtonGroup : public ZovComponentActive {
    QLLBY_COMPONENT(ZovUIButtonGroup)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void SetSelected(ZovUIButton* button);
    void BroadcastButtonEvent();
    platform::ScrollRect* Scroller() const { return m_scroller.Get(); }
    ZovUIButton* ActiveButton() const { return m_activeButton.Get(); }
    const std::vector<platform::Ref<ZovUIButton>>& Buttons() const { return m_buttons; }

    // Holds the preset choice until setup and the live choice afterwards, because SetSelected
    // overwrites it.
    platform::Ref<ZovUIButton> m_activeButton;
    // The first receiver that matches ends the search, so one event causes at most one broadcast.
    std::vector<BaseReceiverEv> m_onActiveEvent;

private:
    platform::Ref<platform::ScrollRect> m_scroller;
    std::vector<platform::Ref<ZovUIButton>> m_buttons;
};
