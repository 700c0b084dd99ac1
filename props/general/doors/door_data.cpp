/*
 * Describes a door's configured fields; its lock, animation and tween members are left out as
 * runtime state.
 */
#include "props/general/doors/door_data.h"

#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_unmove_collider.h"

void DoorData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_doorObject, m_isOpen, m_doorCloseTapAreas, m_doorOpenTapAreas, m_coveredArea);
}
