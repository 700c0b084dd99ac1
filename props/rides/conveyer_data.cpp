/*
 * Lists the belt section's described fields; m_surface is not one of them.
 */
#include "props/rides/conveyer_data.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_surface_part.h"

void ConveyerData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_parts, m_direction, m_next, m_switchMethod, m_treshold, m_reverseSort);
}
