/*
 * Links a static part to its record in the owning collider and tells when the part is full. The
 * link is an index into the owner's list, so it holds when the list moves in memory.
 */
#include "play/physics/colliders/zov_unmove_collider_part.h"

#include "play/physics/colliders/zov_unmove_collider.h"

void ZovUnmoveColliderPart::Describe(platform::Fields& f) { f.Field("m_alwaysEnabled", m_alwaysEnabled); }

void ZovUnmoveColliderPart::InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) {
    ZovCollideablePart::InitCollideablePart(controller, collideableData);
    ZovUnmoveCollider* owner = dynamic_cast<ZovUnmoveCollider*>(controller);
    // Raised even when there is no owner, since a lost link also makes kept candidate lists stale.
    ++s_linkVersion;
    m_unmoveCollider = owner;
    m_recordIndex = -1;
    if (!owner) return;
    auto& records = owner->m_unmoveCollideableData;
    for (size_t i = 0; i < records.size(); ++i)
        if (&records[i] == collideableData) m_recordIndex = static_cast<int>(i);
}

bool ZovUnmoveColliderPart::IsZovObjectChildFull() const {
    const UnmoveCollideableData* data = GetUnmoveCollideableData();
    // With a maximum of 2, counts 0 and 1 leave room and 2 is full; a part without a record is
    // never full.
    return data && data->m_maxZovObjectChild != 0 && ZovObjectCount >= data->m_maxZovObjectChild;
}
