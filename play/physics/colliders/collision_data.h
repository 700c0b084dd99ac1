#pragma once
#include <string>

#include "framework/values/comparison_type.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"

struct OnCollideData;

// A collision rule of a move collider: which of its parts, which static parts, and the stem of
// the events it raises.
class CollisionData {
public:
    void Describe(platform::Fields& f);

    // Both sides' ids against the rule, each by its own comparison.
    bool Matches(const OnCollideData& collideData) const;
    bool Matches(const std::string& colliderId, const std::string& otherId) const;

    std::string m_colliderId;
    ComparisonType m_comparisonCollider = ComparisonType::Match;
    std::string m_otherColliderId;
    ComparisonType m_comparisonOther = ComparisonType::Match;
    bool m_isTrigger = false;
    std::string m_needSubPartCol;
    float m_usingBottomDistance = 0;
    BaseSenderEv m_senderEv;
};
