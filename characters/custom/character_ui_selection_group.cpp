/*
 * Keeps the selection entries found below its node and links them to the screen's controller and
 * the particle player. InitCharacterUISelectionGroup has to run first, since it collects the
 * entries and gives each one its way back to this group. A choice then goes from an entry through
 * SetActiveChar to the controller, which holds the active id, and after that to the particles.
 * Lookups by id walk the entries in order and the first match wins.
 */
#include "characters/custom/character_ui_selection_group.h"

#include "characters/custom/character_ui_controller.h"
#include "characters/custom/character_ui_particle_player.h"
#include "characters/custom/character_ui_selection.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(CharacterUISelectionGroup);

void CharacterUISelectionGroup::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_scroller, m_selectionParticles);
}

// Entries whose reference no longer resolves are left out, so callers can use the pointers without
// a null check.
std::vector<CharacterUISelection*> CharacterUISelectionGroup::Selections() const {
    std::vector<CharacterUISelection*> out;
    for (const auto& s : m_selections)
        if (CharacterUISelection* sel = s.Get()) out.push_back(sel);
    return out;
}

void CharacterUISelectionGroup::InitCharacterUISelectionGroup(CharacterUIController* controller) {
    m_controller = controller;
    // Emptied first, or a second call would list the same entries twice.
    m_selections.clear();
    if (node())
        for (CharacterUISelection* s : node()->GetComponentsInChildren<CharacterUISelection>(true)) m_selections.emplace_back(s);
    for (CharacterUISelection* s : Selections()) s->InitCharacterUISelection(this);
    if (CharacterUIParticlePlayer* particles = m_selectionParticles.Get()) particles->InitCharacterUIParticlePlayer(this);
    // When no entry has the active id this passes null, and the particles stay where they are.
    MoveParticlesTo(ActiveSelection());
}

void CharacterUISelectionGroup::SetActiveChar(CharacterUISelection* selection) {
    CharacterUIController* controller = m_controller.Get();
    if (!selection || !controller) return;
    controller->UpdateActiveChar(selection->CharacterID());
    MoveParticlesTo(selection);
}

void CharacterUISelectionGroup::MoveParticlesTo(CharacterUISelection* selection) {
    CharacterUIParticlePlayer* particles = m_selectionParticles.Get();
    if (particles && selection) particles->ChangeSelection(selection->node());
}

void CharacterUISelectionGroup::PlayParticles() {
    if (CharacterUIParticlePlayer* particles = m_selectionParticles.Get()) particles->Play();
}

CharacterUISelection* CharacterUISelectionGroup::ActiveSelection() const {
    const CharacterUIController* controller = m_controller.Get();
    if (!controller) return nullptr;
    const std::string active = controller->ActiveCharID();
    for (CharacterUISelection* s : Selections())
        if (s->CharacterID() == active) return s;
    return nullptr;
}

ZovCharacter* CharacterUISelectionGroup::GetCharacterByID(const std::string& id) const {
    for (CharacterUISelection* s : Selections())
        if (s->CharacterID() == id) return s->Character();
    return nullptr;
}

// Each record is built by the view at the time of the call and stored under the entry's character
// id. Entries without a character or without a view add nothing.
CharactersData CharacterUISelectionGroup::GetAllCharactersData() const {
    CharactersData out;
    for (CharacterUISelection* s : Selections())
        if (ZovCharacterView* view = s->Character() ? s->Character()->CharacterView() : nullptr)
            out[s->CharacterID()] = view->GetCharacterUnitData();
    return out;
}
