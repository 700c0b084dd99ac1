#pragma once

namespace platform {
class Node;
}
class ZovObject;

// An object that can fall onto surfaces: its owner and its root node.
class IGravityable {
public:
    virtual ~IGravityable() = default;
    virtual ZovObject* Owner() const = 0;
    virtual platform::Node* Trans() const = 0;
};
