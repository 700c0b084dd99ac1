/*
 * Scrolls the side panel's list and decides when a drag stops being scrolling and becomes taking a
 * character out. Each drag step goes to the base scroll view first and then to TryDetach, which
 * compares it with the position stored by OnBeginDrag. Presses go to the panel through the view,
 * and scrolling makes the view recheck which slots are visible.
 */
#include "characters/panel/character_panel_ui_scroll_rect.h"

#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_view.h"
#include "platform/data/component_registry.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform_utility.h"

using platform::PointerEventData;
using platform::Vector2;

QLLBY_REGISTER_COMPONENT(CharacterPanelUIScrollRect);

void CharacterPanelUIScrollRect::InitCharacterPanelUIScrollRect(CharacterPanelUIView* view) {
    m_view = view;
    m_rt = node() ? node()->GetComponent<platform::RectTransform>() : nullptr;
    // The listener is added once, so a repeated set-up renews the view and rectangle without
    // doubling the callback. It holds a Ref and checks it, to do nothing once the scroll view is
    // gone.
    if (m_listening) return;
    m_listening = true;
    platform::Ref<CharacterPanelUIScrollRect> self(this);
    onValueChanged().AddListener([self](Vector2 p) {
        if (CharacterPanelUIScrollRect* s = self.Get()) s->OnValueChanged(p);
    });
}

void CharacterPanelUIScrollRect::OnValueChanged(Vector2) {
    if (CharacterPanelUIView* view = m_view.Get()) view->CheckSlotInsideOfScreen();
}

void CharacterPanelUIScrollRect::OnBeginDrag(PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    m_onStartDragPos = eventData.position;
}

void CharacterPanelUIScrollRect::OnDrag(PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    TryDetach(eventData);
}

bool CharacterPanelUIScrollRect::TryDetach(PointerEventData& eventData) {
    CharacterPanelUIView* view = m_view.Get();
    CharacterPanelUIViewSlot* selected = view ? view->SelectedSlot() : nullptr;
    CharacterPanelUI* panel = view ? view->CharPanel() : nullptr;
    if (!selected || !selected->Character() || !panel) return false;
    // Only the sign of x matters below. A drag from (900, 400) to (840, 400) gives (-60, 0), then
    // (-1, 0), and may detach; a move to the right or straight up may not.
    Vector2 d = eventData.position - m_onStartDragPos;
    d = d.Magnitude() > 0.00001f ? d / d.Magnitude() : Vector2{0, 0};
    if (d.x >= 0) return false;
    if (platform::RectTransformUtility::RectangleContainsScreenPoint(panel->Rect(), eventData.position,
                                                                     panel->UICamera()))
        return false;
    // The panel's hold on the pointer is released before the play input receives the drag.
    panel->OnPointerDown(false);
    view->OnDetachChar(eventData.position);
    // Nobody in the UI gets the rest of this drag: the play input has the finger now.
    eventData.pointerDrag = nullptr;
    // With pointerDrag cleared this drag sends no end of its own, so the base class is told now.
    ScrollRect::OnEndDrag(eventData);
    m_onStartDragPos = Vector2{0, 0};
    return true;
}

void CharacterPanelUIScrollRect::OnEndDrag(PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    if (CharacterPanelUIView* view = m_view.Get()) view->SetSelectedSlot(nullptr);
    m_onStartDragPos = Vector2{0, 0};
}

void CharacterPanelUIScrollRect::OnPointerDown(PointerEventData&) {
    if (CharacterPanelUIView* view = m_view.Get()) view->OnViewPointerDown(true);
}

void CharacterPanelUIScrollRect::OnPointerUp(PointerEventData&) {
    if (CharacterPanelUIView* view = m_view.Get()) view->OnViewPointerDown(false);
}

void CharacterPanelUIScrollRect::Redraw() {
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(m_rt.Get());
    SetEnabled(false);
    SetEnabled(true);
}
