#pragma once
#include "platform/core/object.h"

namespace platform {
class Node;
class SortingGroup;
class SpriteRenderer;
}  // namespace platform

// A node of the haunted house whose drawing order follows its place among its siblings.
struct HauntedHouseSortable {
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
    platform::Ref<platform::Node> m_source;

    static HauntedHouseSortable Of(platform::Node* node);
    // The group's order, else the sprite's.
    void SetLayerIndex(int index) const;
};
