/*
 * Links a ride position to a node and its drawing order; without a group the order reads 0 and
 * setting it does nothing.
 */
#include "props/rides/zov_carousel_sortable.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCarouselSortable);

void ZovCarouselSortable::Describe(platform::Fields& f) { f.Field("position", m_position); }

int ZovCarouselSortable::SortIndex() const {
    platform::SortingGroup* group = m_group.Get();
    return group ? group->sortingOrder() : 0;
}

void ZovCarouselSortable::SetSortIndex(int value) {
    if (platform::SortingGroup* group = m_group.Get()) group->SetSortingOrder(value);
}

// Depth stays in m_position for sorting and never reaches the node.
void ZovCarouselSortable::FixPosition() { node()->SetLocalPosition({m_position.x, m_position.y, 0}); }
