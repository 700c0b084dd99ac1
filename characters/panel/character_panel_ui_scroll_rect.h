#pragma once
#include "platform/core/vector2.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

class CharacterPanelUIView;

// The side panel's scroll view. A drag with a leftward part that leaves the panel while a slot is
// selected takes that slot's character out; the play input gets the rest of the drag.
class CharacterPanelUIScrollRect : public platform::ScrollRect,
                                   public platform::IPointerDownHandler,
                                   public platform::IPointerUpHandler {
    QLLBY_COMPONENT(CharacterPanelUIScrollRect)

public:
    void InitCharacterPanelUIScrollRect(CharacterPanelUIView* view);
    void OnValueChanged(platform::Vector2 position);

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    // Lays the list out at once and restarts the scroll view on the new content size.
    void Redraw();

    platform::Vector2 StartDragPos() const { return m_onStartDragPos; }

private:
    // True when the character left: the drag is then no longer this scroll view's.
    bool TryDetach(platform::PointerEventData& eventData);

    platform::Ref<platform::RectTransform> m_rt;
    platform::Ref<CharacterPanelUIView> m_view;
    platform::Vector2 m_onStartDragPos{0, 0};
    bool m_listening = false;
};
