#pragma once
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"

class CharacterUISelectionGroup;
class ZovCharacter;

// One character of the selection list. A tap selects it, a tap on the active one opens it for
// dressing; a finger that moves on it scrolls the list instead.
class CharacterUISelection : public platform::Behaviour,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler,
                             public platform::IPointerClickHandler {
    QLLBY_COMPONENT(CharacterUISelection)

public:
    static constexpr float kScrollDistance = 5.0f;

    void Describe(platform::Fields&) override {}
    void InitCharacterUISelection(CharacterUISelectionGroup* group);
    void SelectChar();

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

    ZovCharacter* Character() const { return m_character.Get(); }
    std::string CharacterID() const;
    bool IsSelected() const;

private:
    platform::Ref<CharacterUISelectionGroup> m_group;
    platform::Ref<ZovCharacter> m_character;
    platform::Vector3 m_startDragPos{0, 0, 0};
};
