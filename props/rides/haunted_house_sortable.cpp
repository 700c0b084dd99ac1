/*
 * Looks up a node's sorting components once and keeps them, so later order changes need no new
 * lookup.
 */
#include "props/rides/haunted_house_sortable.h"

#include "platform/core/node.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

HauntedHouseSortable HauntedHouseSortable::Of(platform::Node* node) {
    HauntedHouseSortable s;
    s.m_source = node;
    // A null node gives an entry with empty references, on which SetLayerIndex does nothing.
    if (!node) return s;
    s.m_sortingGroup = node->GetComponent<platform::SortingGroup>();
    s.m_spriteRenderer = node->GetComponent<platform::SpriteRenderer>();
    return s;
}

void HauntedHouseSortable::SetLayerIndex(int index) const {
    if (platform::SortingGroup* group = m_sortingGroup.Get())
        group->SetSortingOrder(index);
    else if (platform::SpriteRenderer* sprite = m_spriteRenderer.Get())
        sprite->SetSortingOrder(index);
}
