#pragma once
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
class Sprite;
}  // namespace platform
class ZovObject;

// One selectable entry of a tap creator: its display picture and the pool it hands out from.
struct MachineTapCreatorData {
    std::shared_ptr<platform::Sprite> m_sprite;
    platform::Ref<platform::Node> m_pool;
    // Still to hand out, in child order; filled at set-up.
    std::vector<platform::Ref<ZovObject>> m_objects;

    void Describe(platform::Fields& f);
};
