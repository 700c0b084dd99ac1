/*
 * Reads and writes one static part's settings through a field visitor, the base class's fields
 * first, then its own.
 */
#include "play/physics/unmove_collideable_data.h"

#include "play/physics/colliders/zov_unmove_collider_part.h"

void UnmoveCollideableData::Describe(platform::Fields& f) {
    CollideableData::Describe(f);
    f.Field("m_unmoveColliderPart", m_unmoveColliderPart);
    f.Field("m_maxZovObjectChild", m_maxZovObjectChild);
    f.Field("m_isBottomScreenBorder", m_isBottomScreenBorder);
    f.Field("m_onlyAccepted", m_onlyAccepted);
    f.Field("m_notAccepted", m_notAccepted);
    f.Field("m_surfaceCenterLanded", m_surfaceCenterLanded);
    f.Field("m_isWaterSurface", m_isWaterSurface);
    f.Field("m_isOuterSpace", m_isOuterSpace);
    // Authored as a colour; kept in bytes.
    platform::Color tint = m_waterColor;
    f.Field("m_waterColor", tint);
    // The colour goes through a temporary, so the bytes change only when reading; writing leaves
    // them as they were.
    if (f.reading()) m_waterColor = tint;
}
