/*
 * Decides whether a pair of collider ids falls under a rule, with the event-data overload passing
 * its two ids on to the string one.
 */
#include "play/physics/colliders/collision_data.h"

#include "framework/ext/value/string_ext.h"
#include "play/physics/on_collide_data.h"

void CollisionData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_colliderId, m_comparisonCollider, m_otherColliderId, m_comparisonOther, m_isTrigger,
                 m_needSubPartCol, m_usingBottomDistance, m_senderEv);
}

bool CollisionData::Matches(const OnCollideData& collideData) const {
    return Matches(collideData.m_colliderData.ID, collideData.m_otherColliderData.ID);
}

// Order matters: the moving part's id comes first, the static part's second, and both must match.
bool CollisionData::Matches(const std::string& colliderId, const std::string& otherId) const {
    return StringExt::Matches(colliderId, m_colliderId, m_comparisonCollider) &&
           StringExt::Matches(otherId, m_otherColliderId, m_comparisonOther);
}
