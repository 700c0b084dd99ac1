#pragma once
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"

// A body part's rest angle and its pose angle, degrees of local z rotation.
struct RotationTarget {
    float m_default = 0;
    float m_target = 0;
};

// Parts in the order a pose turns them.
using PoseTable = std::vector<std::pair<platform::Ref<platform::Node>, RotationTarget>>;
