#pragma once
#include <cstdint>

#include "play/physics/colliders/zov_collideable_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"

// A box of a static collider: a place or a surface. Counts the objects recorded in it.
class ZovUnmoveColliderPart : public ZovCollideablePart {
public:
    void Describe(platform::Fields& f) override;

    void InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) override;
    // Records the objects already lying in the part at scene start.
    virtual void InitChildCount() {}

    // Only a maximum of 0 means no limit; a negative maximum is always full.
    bool IsZovObjectChildFull() const;

    ZovUnmoveCollider* UnmoveCollider() const { return m_unmoveCollider.Get(); }
    // This part's record in its collider; null before initialisation or once the collider is gone.
    // Inline: the collision controller asks it of every place part for every move collider.
    UnmoveCollideableData* GetUnmoveCollideableData() const {
        ZovUnmoveCollider* owner = m_unmoveCollider.Get();
        if (!owner || m_recordIndex < 0 || m_recordIndex >= static_cast<int>(owner->m_unmoveCollideableData.size()))
            return nullptr;
        return &owner->m_unmoveCollideableData[static_cast<size_t>(m_recordIndex)];
    }

    // Bumped whenever any part is linked to its collider's record: a part's link changes nowhere else.
    static uint64_t LinkVersion() { return s_linkVersion; }

    int32_t ZovObjectCount = 0;
    bool m_alwaysEnabled = false;

protected:
    ZovUnmoveColliderPart() = default;

private:
    platform::Ref<ZovUnmoveCollider> m_unmoveCollider;
    // The record is found by position: the collider's list may move in memory.
    int m_recordIndex = -1;
    static inline uint64_t s_linkVersion = 0;
};
