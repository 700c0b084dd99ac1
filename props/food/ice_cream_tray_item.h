#pragma once
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform
class ZovObject;

// One tub of the tray: the place the scoop touches and the node holding its servings.
struct IceCreamTrayItem {
    platform::Ref<platform::Node> m_scoopArea;
    platform::Ref<platform::Node> m_pool;
    // The servings still in the tub, rebuilt at every start.
    std::vector<platform::Ref<ZovObject>> m_inPool;
    void Describe(platform::Fields& f);
};
