#pragma once
#include <vector>

class ZovUnmoveColliderPart;

// A static collider as its object's component bag files it.
class IUnmoveCollideable {
public:
    virtual ~IUnmoveCollideable() = default;
    // Its parts, in the order of its part records.
    virtual std::vector<ZovUnmoveColliderPart*> UnmoveColliderParts() const = 0;
};
