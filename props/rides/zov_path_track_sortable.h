#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/vector3.h"

namespace platform {
class SortingGroup;
class SpriteRenderer;
}  // namespace platform

// A node drawn in front of or behind its neighbours by a depth it keeps apart from its position
// (the node itself always sits at depth 0).
class ZovPathTrackSortable : public platform::Behaviour {
    QLLBY_COMPONENT(ZovPathTrackSortable)

public:
    void Describe(platform::Fields& f) override;

    void Init();
    // The group's drawing order, else the sprite's, else 0.
    int SortIndex() const;
    void SetSortIndex(int value);
    void FixPosition();

    const platform::Vector3& position() const { return m_position; }
    void SetPosition(const platform::Vector3& p) { m_position = p; }

    platform::Vector3 m_position;

private:
    platform::Ref<platform::SortingGroup> m_group;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
};
