#pragma once
#include <string>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/data/fields.h"

// The settings every tween component shares: its id and, optionally, another object to drive.
struct TweenCommonData {
    std::string m_id;  // by convention "tw_..."
    platform::Ref<platform::Node> m_otherTarget;

    // The object the tween drives: the other target while it is set and exists, else `own`.
    platform::Node* GetTweenObject(platform::Node* own) const {
        platform::Node* other = m_otherTarget.Get();
        return other ? other : own;
    }

    void Describe(platform::Fields& f) {
        f.Field("m_id", m_id);
        f.Field("m_otherTarget", m_otherTarget);
    }
};
