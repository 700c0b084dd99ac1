#include "play/physics/colliders/collision_data.h"

#include "framework/ext/value/string_ext.h"
#include "play/physics/on_collide_data.h"

void CollisionData::Describe(platform::Fields& f) {
    f.Field("m_colliderId", m_colliderId);
    f.Field("m_comparisonCollider", m_comparisonCollider);
    f.Field("m_otherColliderId", m_otherColliderId);
    f.Field("m_comparisonOther", m_comparisonOther);
    f.Field("m_isTrigger", m_isTrigger);
    f.Field("m_needSubPartCol", m_needSubPartCol);
    f.Field("m_usingBottomDistance", m_usingBottomDistance);
    f.Field("m_senderEv", m_senderEv);
}

bool CollisionData::Matches(const OnCollideData& collideData) const {
    return Matches(collideData.m_colliderData.ID, collideData.m_otherColliderData.ID);
}

bool CollisionData::Matches(const std::string& colliderId, const std::string& otherId) const {
    return StringExt::Matches(colliderId, m_colliderId, m_comparisonCollider) &&
           StringExt::Matches(otherId, m_otherColliderId, m_comparisonOther);
}
