/*
 * Describes a move collider's part and object kinds after its base fields.
 */
#include "play/physics/move_collideable_data.h"

#include "play/physics/colliders/zov_move_collider_part.h"

void MoveCollideableData::Describe(platform::Fields& f) {
    CollideableData::Describe(f);
    QLLBY_FIELDS(f, m_moveColliderPart, m_objectType);
}
