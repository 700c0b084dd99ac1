#include "play/physics/move_collideable_data.h"

#include "play/physics/colliders/zov_move_collider_part.h"

void MoveCollideableData::Describe(platform::Fields& f) {
    CollideableData::Describe(f);
    f.Field("m_moveColliderPart", m_moveColliderPart);
    f.Field("m_objectType", m_objectType);
}
