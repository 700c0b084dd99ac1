/*
 * Sets how many entries the selection grid puts in a row and has the layout rebuilt at once, so
 * that it fits the new count when the call returns. Without a grid nothing happens; without a rect
 * transform only the count changes.
 */
#include "characters/custom/screen_controller_select_character.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(ScreenControllerSelectCharacter);

void ScreenControllerSelectCharacter::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_characterScrollContent);
}

void ScreenControllerSelectCharacter::SetPerRow(int count) {
    platform::GridLayoutGroup* grid = m_characterScrollContent.Get();
    if (!grid) return;
    grid->SetConstraintCount(count);
    if (auto* rt = grid->node()->GetComponent<platform::RectTransform>())
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}
