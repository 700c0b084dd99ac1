#pragma once
#include "platform/core/node.h"

// An area given by a scene node.
struct ParentAreaData {
    ParentAreaData() = default;
    explicit ParentAreaData(platform::Node* area) : m_area(area) {}

    platform::Ref<platform::Node> m_area;
};
