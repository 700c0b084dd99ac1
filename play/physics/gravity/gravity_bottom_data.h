#pragma once
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {
class BoxCollider2D;
class Fields;
class Node;
}  // namespace platform

// The bottom box a falling object lands with, and the surfaces it refuses.
struct GravityBottomData {
    // Surfaces whose owner's node name contains one of these are refused; lower-cased at start.
    std::vector<std::string> m_ignoreSurfaceType;
    platform::Ref<platform::Node> m_trans;
    platform::Ref<platform::BoxCollider2D> m_box2D;

    void Describe(platform::Fields& f);
    void InitGravityBottomData(platform::BoxCollider2D* bottomBox2D);

    platform::Node* Box2DTrans() const { return m_trans.Get(); }
    platform::BoxCollider2D* Box2D() const { return m_box2D.Get(); }
};
