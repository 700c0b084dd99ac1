/*
 * Moves the selection between the buttons of one row and relays scene events to the selected one.
 * Setup collects the child buttons and adds this group to each before it selects the preset
 * button. Later choices go through SetSelected, and a matching scene event makes the selected
 * button broadcast its own event.
 */
#include "app/ui/zov_ui_button_group.h"

#include "app/ui/zov_ui_button.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/scroll_rect.h"

QLLBY_REGISTER_COMPONENT(ZovUIButtonGroup);

void ZovUIButtonGroup::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_activeButton, m_onActiveEvent);
}

void ZovUIButtonGroup::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_scroller = node()->GetComponent<platform::ScrollRect>();
    m_buttons.clear();
    for (ZovUIButton* button : node()->GetComponentsInChildren<ZovUIButton>(false)) {
        m_buttons.emplace_back(button);
        button->AddGroup(this);
    }
    if (ZovUIButton* active = m_activeButton.Get()) active->Selected(true);
}

bool ZovUIButtonGroup::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // The base handler has already seen the event by now, so an inactive group still passes it on
    // there but broadcasts nothing itself.
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_onActiveEvent)
        if (receiver.Matches(ev, scope, false)) {
            BroadcastButtonEvent();
            return true;
        }
    return false;
}

void ZovUIButtonGroup::SetSelected(ZovUIButton* button) {
    if (!button || !button->HasIndicator()) return;
    ZovUIButton* old = m_activeButton.Get();
    // Choosing the active button again skips this, so it is not switched off just before it is
    // selected once more.
    if (old && old != button) old->Selected(false);
    m_activeButton = button;
    button->Selected(true);
}

void ZovUIButtonGroup::BroadcastButtonEvent() {
    if (ZovUIButton* active = m_activeButton.Get()) active->BroadcastButtonEvent();
}
