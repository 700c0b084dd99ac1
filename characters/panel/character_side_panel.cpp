/*
 * Decides whether a node is parked by climbing its ancestors; the node itself is not tested, and
 * null gives false.
 */
#include "characters/panel/character_side_panel.h"

#include "characters/character_pool.h"
#include "characters/panel/character_panel_ui.h"
#include "platform/core/node.h"

bool CharacterSidePanel::Contains(const platform::Node* node) {
    for (const platform::Node* n = node ? node->parent() : nullptr; n; n = n->parent())
        if (n->GetComponent<CharacterPanelUI>() || n->GetComponent<CharacterPool>()) return true;
    return false;
}
