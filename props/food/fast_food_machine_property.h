#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform
class ZovObject;
class ZovSurfacePart;

// One button of a fast-food machine: its press and return tweens ("tw_press" and "tw_return"
// followed by the id), the pool its items lie in and the surface they are handed out onto.
struct FastFoodMachineProperty {
    platform::Ref<platform::Node> m_button;
    std::string m_tweenID;
    platform::Ref<platform::Node> m_pool;
    platform::Ref<ZovSurfacePart> m_surface;
    // Still to hand out; each object once.
    std::vector<platform::Ref<ZovObject>> m_currentPool;

    void AddPool(ZovObject* obj);
    void RemovePool(ZovObject* obj);
    void Describe(platform::Fields& f);
};
