/*
 * Draws one part of a look from a variant number: the number and the name prefixes form a sprite
 * path, each unit takes its sprite from there, and alpha decides whether the part is seen. Events
 * that change or remove the part and restored records all go through ChangeType, which loads first
 * and then shows or hides. GetComponentData saves m_typeIndex, m_color and m_isShowing, so a
 * change that has to last must end up in them.
 */
#include "characters/looks/character_component.h"

#include "characters/looks/character_colors.h"
#include "characters/looks/character_component_unit.h"
#include "characters/looks/character_event_number.h"
#include "characters/looks/character_sprite_folder.h"
#include "characters/view/zov_character_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CharacterComponent);

void CharacterComponent::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_typeIndex, m_saveId, m_folderPath, m_foldernamePreffix, m_filenamePreffix, m_canChangeColor,
                 m_color, m_loadByFile, m_units, m_changeComponentEvent, m_removeComponentEvent, m_hideComponentEvent,
                 m_isShowing);
}

void CharacterComponent::InitCharacterComponent(ZovCharacterView* view) {
    m_characterView = view;
    for (auto& u : m_units)
        if (CharacterComponentUnit* unit = u.Get()) unit->Renderer();
}

void CharacterComponent::OnEventReceive(const BaseSenderEv& ev, EventScope scope) {
    for (const BaseReceiverEv& r : m_changeComponentEvent) {
        if (!r.Matches(ev, scope, false)) continue;
        if (auto type = CharacterEventNumber::Parse(ev, r, "CharacterComponent " + m_saveId)) {
            // A change event also brings back a hidden part; without this mark ChangeType would
            // load the sprites and hide them again. When Parse gives no number, the part stays as
            // it is.
            m_isShowing = true;
            ChangeType(*type);
        }
    }
    // Removing and hiding are handled after changing, so they win when one event matches several
    // lists.
    for (const BaseReceiverEv& r : m_removeComponentEvent)
        if (r.Matches(ev, scope, false)) ChangeType(0);
    for (const BaseReceiverEv& r : m_hideComponentEvent)
        if (r.Matches(ev, scope, false)) HideComponent(false);
}

void CharacterComponent::ChangeType(int type) {
    m_typeIndex = type;
    LoadComponent();
    // HideComponent clears the mark as well. After variant 0, a direct ChangeType(3) therefore
    // loads its sprites but stays hidden until the mark is set again, as a change event does.
    if (m_typeIndex != 0 && m_isShowing)
        ShowComponent(false);
    else
        HideComponent(false);
    if (ZovCharacterView* view = m_characterView.Get()) view->OnChangeRegularCostume(m_saveId);
}

void CharacterComponent::HideComponent(bool removeSprites) {
    m_isShowing = false;
    for (auto& u : m_units) {
        CharacterComponentUnit* unit = u.Get();
        SpriteRenderer* r = unit ? unit->Renderer() : nullptr;
        if (!r) continue;
        // Just the alpha is changed, so the tint is still there when the part is shown again.
        r->SetColor(r->color().WithAlpha(0));
        if (removeSprites) r->SetSprite(nullptr);
    }
}

void CharacterComponent::ShowComponent(bool forceShow) {
    if (forceShow) m_isShowing = true;
    if (!m_isShowing) {
        HideComponent(false);
        return;
    }
    for (auto& u : m_units) {
        CharacterComponentUnit* unit = u.Get();
        SpriteRenderer* r = unit ? unit->Renderer() : nullptr;
        // A variant may have no sprite for some of the units; those stay transparent while the
        // others show.
        if (r) r->SetColor(r->color().WithAlpha(r->sprite() ? 1.0f : 0.0f));
    }
}

void CharacterComponent::LoadComponent() {
    if (m_loadByFile)
        LoadSprite();
    else
        LoadAllSprites();
}

void CharacterComponent::LoadAllSprites() {
    const std::string t = std::to_string(m_typeIndex);
    // With prefixes "hair" for folder and file, variant 3 and the suffix "_back", the folder ends
    // in "/hair3" and Pick is given the names "hair_back" and "hair3_back".
    const CharacterSpriteFolder folder(CharacterSpriteFolder::BaseFolder(m_folderPath) + "/" + m_foldernamePreffix + t);
    for (auto& u : m_units) {
        CharacterComponentUnit* unit = u.Get();
        if (!unit) continue;
        if (SpriteRenderer* r = unit->Renderer())
            r->SetSprite(folder.Pick(m_filenamePreffix + unit->m_filenameSuffix,
                                     m_filenamePreffix + t + unit->m_filenameSuffix));
        unit->ApplyCustomPosition(m_typeIndex);
    }
}

void CharacterComponent::LoadSprite() {
    // Here the number goes into the file name and there is no folder for each variant: prefix
    // "hair", variant 3 and suffix "_back" end in "/hair3_back".
    const std::string base = CharacterSpriteFolder::BaseFolder(m_folderPath) + "/" + m_filenamePreffix +
                             std::to_string(m_typeIndex);
    for (auto& u : m_units) {
        CharacterComponentUnit* unit = u.Get();
        if (!unit) continue;
        if (SpriteRenderer* r = unit->Renderer()) r->SetSprite(Resources::Load<Sprite>(base + unit->m_filenameSuffix));
        unit->ApplyCustomPosition(m_typeIndex);
    }
}

void CharacterComponent::ChangeColor(const Color& color) {
    if (!m_canChangeColor) return;
    m_color = color;
    for (auto& u : m_units) {
        CharacterComponentUnit* unit = u.Get();
        // Both the part and the unit have to allow tinting. The renderer's alpha is kept, so a new
        // colour does not make a hidden part visible.
        SpriteRenderer* r = unit && unit->m_canChangeColor ? unit->Renderer() : nullptr;
        if (r) r->SetColor(CharacterColors::KeepAlpha(color, r->color()));
    }
}

void CharacterComponent::EnableComponent(bool on) {
    for (auto& u : m_units)
        if (CharacterComponentUnit* unit = u.Get())
            if (SpriteRenderer* r = unit->Renderer()) r->SetEnabled(on);
}

CharacterComponentData CharacterComponent::GetComponentData() const {
    return CharacterComponentData(m_saveId, m_typeIndex, CharacterColors::ToBytes(m_color), m_isShowing);
}

void CharacterComponent::SetComponentData(const CharacterComponentData& data) {
    // The mark goes in first because ChangeType reads it to choose between showing and hiding.
    // Colour can come last, since tinting leaves the alpha set by that choice alone.
    m_isShowing = data.m_componentIsShowing;
    ChangeType(data.m_componentType);
    ChangeColor(CharacterColors::FromBytes(data.m_componentColor));
}
