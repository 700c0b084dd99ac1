/*
 * Keeps one skin colour and paints it on the listed body sprites. Both init overloads end in
 * SetSkinColor, and GetColorBytes reports the stored colour, not what the sprites show.
 */
#include "characters/looks/character_skin_controller.h"

#include "characters/looks/character_colors.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CharacterSkinController);

void CharacterSkinController::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_skinColor, m_skinSpritesByColor);
}

void CharacterSkinController::InitSkinController(ZovCharacter* character) {
    m_controller = character;
    SetSkinColor(m_skinColor);
}

void CharacterSkinController::InitSkinController(ZovCharacter* character, const Color& color) {
    m_controller = character;
    // Stored here as well because SetSkinColor returns before storing when the view is a
    // builder's; GetColorBytes then still gives the new colour.
    m_skinColor = color;
    SetSkinColor(m_skinColor);
}

void CharacterSkinController::SetSkinColor(const Color& color) {
    const ZovCharacterView* view = node() ? node()->GetComponent<ZovCharacterView>() : nullptr;
    // The view is looked up on this same node; without one the tint is applied.
    if (view && view->m_isForBuilder) return;
    m_skinColor = color;
    for (auto& s : m_skinSpritesByColor)
        if (SpriteRenderer* r = s.Get()) r->SetColor(CharacterColors::KeepAlpha(color, r->color()));
}

std::vector<uint8_t> CharacterSkinController::GetColorBytes() const { return CharacterColors::ToBytes(m_skinColor); }
