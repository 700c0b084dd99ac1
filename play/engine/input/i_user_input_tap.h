#pragma once

namespace platform {
class Collider2D;
}

// A component that hears taps on its object.
class IUserInputTap {
public:
    virtual ~IUserInputTap() = default;
    virtual void OnTap(platform::Collider2D* pressedCol2D) = 0;
    // A per-component answer that no controller reads.
    virtual bool BlockBGMovement() = 0;
};
