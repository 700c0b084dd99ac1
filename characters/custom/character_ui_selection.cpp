/*
 * Turns pointer input on one list entry into either a choice of character or a scroll of the
 * surrounding list. The group hands itself over in InitCharacterUISelection, and the controller
 * and the scroller are both reached through it, so before that call a tap selects nothing and a
 * drag scrolls nothing. Which character is active is not stored here: IsSelected compares ids with
 * the controller each time it is asked.
 */
#include "characters/custom/character_ui_selection.h"

#include "characters/custom/character_ui_controller.h"
#include "characters/custom/character_ui_selection_group.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/scroll_rect.h"

using platform::PointerEventData;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(CharacterUISelection);

void CharacterUISelection::InitCharacterUISelection(CharacterUISelectionGroup* group) {
    m_group = group;
    m_character = node() ? node()->GetComponentInChildren<ZovCharacter>(true) : nullptr;
}

std::string CharacterUISelection::CharacterID() const {
    const ZovCharacter* c = m_character.Get();
    return c ? c->m_charId : std::string();
}

bool CharacterUISelection::IsSelected() const {
    const CharacterUISelectionGroup* group = m_group.Get();
    const CharacterUIController* controller = group ? group->Controller() : nullptr;
    // An entry without a character has an empty id; the check keeps it from matching an active id
    // that is empty too.
    return controller && !CharacterID().empty() && controller->ActiveCharID() == CharacterID();
}

void CharacterUISelection::SelectChar() {
    CharacterUISelectionGroup* group = m_group.Get();
    CharacterUIController* controller = group ? group->Controller() : nullptr;
    if (!controller) return;
    if (IsSelected()) {
        controller->ToCustomizationPage();
        return;
    }
    controller->PlaySelectedSound();
    group->SetActiveChar(this);
}

void CharacterUISelection::OnBeginDrag(PointerEventData& eventData) {
    m_startDragPos = Vector3{eventData.position.x, eventData.position.y, 0};
}

void CharacterUISelection::OnDrag(PointerEventData& eventData) {
    CharacterUISelectionGroup* group = m_group.Get();
    platform::ScrollRect* scroller = group ? group->Scroller() : nullptr;
    if (!scroller) return;
    const Vector3 now{eventData.position.x, eventData.position.y, 0};
    if (Vector3::Distance(now, m_startDragPos) < kScrollDistance) return;
    // The begin event came to this entry, so the scroller is named as the dragged node and its
    // drag is started by hand. Shorter moves have already returned: (3, 3) from the start is about
    // 4.24, below the limit of 5.
    eventData.pointerDrag = scroller->node();
    scroller->OnBeginDrag(eventData);
}

void CharacterUISelection::OnEndDrag(PointerEventData&) { m_startDragPos = Vector3{0, 0, 0}; }

void CharacterUISelection::OnPointerClick(PointerEventData&) { SelectChar(); }
