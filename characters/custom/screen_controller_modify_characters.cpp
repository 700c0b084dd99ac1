/*
 * Moves and scales the background and the two character nodes, skipping a node that is not set.
 * The background is placed with SetPosition, while the characters get a position local to their
 * parents. The z of position and scale is read back and kept in each case, so depth does not
 * change with the screen's shape.
 */
#include "characters/custom/screen_controller_modify_characters.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ScreenControllerModifyCharacters);

void ScreenControllerModifyCharacters::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_charBG, m_adultCustomization, m_kidCustomization);
}

void ScreenControllerModifyCharacters::AdjustCharBG(platform::Vector2 pos, float scale) {
    platform::Node* bg = m_charBG.Get();
    if (!bg) return;
    bg->SetPosition(Vector3{pos.x, pos.y, bg->position().z});
    bg->SetLocalScale(Vector3{scale, scale, bg->localScale().z});
}

// Both characters get the same x, while each keeps its own y.
void ScreenControllerModifyCharacters::AdjustCharX(float x) {
    for (auto& r : {m_adultCustomization, m_kidCustomization})
        if (platform::Node* n = r.Get()) n->SetLocalPosition(Vector3{x, n->localPosition().y, n->localPosition().z});
}

void ScreenControllerModifyCharacters::AdjustCharScale(float scale) {
    for (auto& r : {m_adultCustomization, m_kidCustomization})
        if (platform::Node* n = r.Get()) n->SetLocalScale(Vector3{scale, scale, n->localScale().z});
}
