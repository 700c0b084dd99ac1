/*
 * Applies one scale to the controls and one anchored position to both bottom panels. Each
 * reference is checked by itself, so a missing panel does not stop the rest from being adjusted.
 * The scale's z is set to 1, not kept.
 */
#include "characters/custom/screen_controller_ui_modify_characters.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ScreenControllerUIModifyCharacters);

void ScreenControllerUIModifyCharacters::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_content, m_panelBottomAdult, m_panelBottomKid);
}

void ScreenControllerUIModifyCharacters::Fit(float contentScale, platform::Vector2 panels) {
    if (platform::RectTransform* content = m_content.Get())
        content->node()->SetLocalScale(platform::Vector3{contentScale, contentScale, 1});
    for (auto& r : {m_panelBottomAdult, m_panelBottomKid})
        if (platform::RectTransform* p = r.Get()) p->SetAnchoredPosition(panels);
}
