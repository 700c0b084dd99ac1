#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/vector3.h"
#include "platform/render/sorting_group.h"

// A carousel's riding object or a sorted part of it: where it stands on the ride's ellipse and
// the sorting group that draws it in depth order.
class ZovCarouselSortable : public platform::Behaviour {
    QLLBY_COMPONENT(ZovCarouselSortable)

public:
    void Describe(platform::Fields& f) override;

    void Init(platform::SortingGroup* group) { m_group = group; }
    // The group's drawing order, 0 without a group.
    int SortIndex() const;
    void SetSortIndex(int value);
    // Stands at m_position on the ride's plane.
    void FixPosition();

    platform::Vector3 m_position{0, 0, 0};
    platform::Ref<platform::SortingGroup> m_group;
};
