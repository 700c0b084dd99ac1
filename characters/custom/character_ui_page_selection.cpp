/*
 * Shows and hides the selection page by switching its node on or off; without a node both calls do
 * nothing.
 */
#include "characters/custom/character_ui_page_selection.h"

#include "characters/custom/character_ui_controller.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(CharacterUIPageSelection);

void CharacterUIPageSelection::ShowPage() {
    if (node()) node()->SetActive(true);
}

void CharacterUIPageSelection::HidePage() {
    if (node()) node()->SetActive(false);
}
