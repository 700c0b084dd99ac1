/*
 * Dresses the character in a whole-body outfit by giving each costume unit a sprite from the
 * variant's folder. ChangeType drives it: it stores the index, loads sprites and positions, then
 * shows or hides the units and switches the covered regular parts the opposite way.
 * InitCharacterComponentSpecialCostume has to run first, since it fills the unit list and the view
 * that the other steps work on.
 */
#include "characters/looks/character_component_special_costume.h"

#include "characters/looks/character_component.h"
#include "characters/looks/character_component_special_costume_unit.h"
#include "characters/looks/character_sprite_folder.h"
#include "characters/view/zov_character_view.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CharacterComponentSpecialCostume);

void CharacterComponentSpecialCostume::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_typeIndex, m_folderPath, m_foldernamePreffix, m_filenamePreffix,
                 m_hideThisIDWhenUseSpecialCostume);
}

void CharacterComponentSpecialCostume::InitCharacterComponentSpecialCostume(ZovCharacterView* view) {
    m_characterView = view;
    // Emptied first so that a repeated init does not list a unit twice.
    m_specialUnits.clear();
    if (!node()) return;
    for (CharacterComponentSpecialCostumeUnit* unit : node()->GetComponentsInChildren<CharacterComponentSpecialCostumeUnit>()) {
        unit->Renderer();
        m_specialUnits.emplace_back(unit);
    }
}

void CharacterComponentSpecialCostume::ChangeType(int type) {
    m_typeIndex = type;
    // Loading comes before showing because ShowComponent sets each unit's alpha by whether a
    // sprite was found. For type 0 the load still applies positions, and HideComponent then clears
    // the sprites.
    LoadComponent();
    if (type != 0)
        ShowComponent();
    else
        HideComponent();
}

void CharacterComponentSpecialCostume::ShowComponent() {
    for (auto& u : m_specialUnits)
        if (CharacterComponentSpecialCostumeUnit* unit = u.Get())
            if (SpriteRenderer* r = unit->Renderer()) r->SetColor(r->color().WithAlpha(r->sprite() ? 1.0f : 0.0f));
    EnableCovered(false);
}

void CharacterComponentSpecialCostume::HideComponent() {
    for (auto& u : m_specialUnits)
        if (CharacterComponentSpecialCostumeUnit* unit = u.Get())
            if (SpriteRenderer* r = unit->Renderer()) {
                r->SetColor(r->color().WithAlpha(0));
                r->SetSprite(nullptr);
            }
    EnableCovered(true);
}

void CharacterComponentSpecialCostume::LoadComponent() {
    const std::string t = std::to_string(m_typeIndex);
    // With folder path "Suit", folder prefix "set_" and type 3 this is
    // "Sprites/Characters/Suit/set_3". A file prefix "s_" and suffix "_arm" then match "s_arm" or
    // "s_3_arm"; no match clears the unit's old sprite.
    const CharacterSpriteFolder folder(CharacterSpriteFolder::BaseFolder(m_folderPath) + "/" + m_foldernamePreffix + t);
    for (auto& u : m_specialUnits) {
        CharacterComponentSpecialCostumeUnit* unit = u.Get();
        if (!unit) continue;
        if (SpriteRenderer* r = unit->Renderer())
            r->SetSprite(folder.Pick(m_filenamePreffix + unit->m_filenameSuffix,
                                     m_filenamePreffix + t + unit->m_filenameSuffix));
        unit->ApplyCustomPosition(m_typeIndex);
    }
}

void CharacterComponentSpecialCostume::EnableCovered(bool on) {
    ZovCharacterView* view = m_characterView.Get();
    if (!view) return;
    // Ids that match no part of the view are skipped.
    for (const std::string& id : m_hideThisIDWhenUseSpecialCostume)
        if (CharacterComponent* part = view->FindCharacterComponentBySaveID(id)) part->EnableComponent(on);
}
