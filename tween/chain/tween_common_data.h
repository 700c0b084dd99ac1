#pragma once
#include <string>

#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {
class Fields;
}  // namespace platform

// The settings every tween component shares: its id and, optionally, another object to drive.
struct TweenCommonData {
    std::string m_id;  // by convention "tw_..."
    platform::Ref<platform::Node> m_otherTarget;

    // The object the tween drives: the other target while it is set and exists, else `own`.
    platform::Node* GetTweenObject(platform::Node* own) const {
        platform::Node* other = m_otherTarget.Get();
        return other ? other : own;
    }

    void Describe(platform::Fields& f);
};
