#pragma once

// Whatever registers itself on a static collider to switch it off; its identity is the entry.
class IUnmoveColliderDisabler {
public:
    virtual ~IUnmoveColliderDisabler() = default;
};
