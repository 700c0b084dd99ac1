#pragma once

namespace platform {
class Node;
}

// What the touch step needs of the scene's layer ordering: a node's place in the hit order.
class IRaycastLayerOrder {
public:
    virtual ~IRaycastLayerOrder() = default;
    // Later in the hit order is in front; -1 for a node that is not listed.
    virtual int GetRaycastLayerOrderIndex(platform::Node* node) = 0;
};
