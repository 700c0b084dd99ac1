/*
 * Keeps a node's depth in m_position and its drawing order in the sorting group or sprite renderer
 * beside it. Init looks those two up, so until it has run SortIndex gives 0 and SetSortIndex does
 * nothing. FixPosition puts only x and y on the node.
 */
#include "props/rides/zov_path_track_sortable.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

QLLBY_REGISTER_COMPONENT(ZovPathTrackSortable);

void ZovPathTrackSortable::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_position);
}

void ZovPathTrackSortable::Init() {
    platform::Node* n = node();
    if (!n) return;
    m_group = n->GetComponent<platform::SortingGroup>();
    m_spriteRenderer = n->GetComponent<platform::SpriteRenderer>();
}

int ZovPathTrackSortable::SortIndex() const {
    if (platform::SortingGroup* g = m_group.Get()) return g->sortingOrder();
    if (platform::SpriteRenderer* r = m_spriteRenderer.Get()) return r->sortingOrder();
    return 0;
}

// Picks its target as SortIndex does, so the value set is the one read back.
void ZovPathTrackSortable::SetSortIndex(int value) {
    if (platform::SortingGroup* g = m_group.Get()) g->SetSortingOrder(value);
    else if (platform::SpriteRenderer* r = m_spriteRenderer.Get()) r->SetSortingOrder(value);
}

void ZovPathTrackSortable::FixPosition() {
    if (platform::Node* n = node()) n->SetLocalPosition({m_position.x, m_position.y, 0});
}
