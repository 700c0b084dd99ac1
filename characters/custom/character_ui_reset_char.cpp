/*
 * On a matching event, resets the design of whichever of its two characters is active in the
 * hierarchy.
 */
#include "characters/custom/character_ui_reset_char.h"

#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(CharacterUIResetChar);

void CharacterUIResetChar::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_adult, m_kid, m_onResetEvent);
}

bool CharacterUIResetChar::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // The base class sees every event first, but the result depends on this match alone, even when
    // no character is on show.
    if (!m_onResetEvent.Matches(ev, scope, false)) return false;
    ResetCharacter();
    return true;
}

void CharacterUIResetChar::ResetCharacter() {
    auto shown = [](ZovCharacter* c) { return c && c->node() && c->node()->activeInHierarchy(); };
    // The adult wins if both are shown; with neither shown nothing is reset.
    ZovCharacter* target = shown(m_adult.Get()) ? m_adult.Get() : shown(m_kid.Get()) ? m_kid.Get() : nullptr;
    if (ZovCharacterView* view = target ? target->CharacterView() : nullptr) view->ResetCharacterDesign();
}
