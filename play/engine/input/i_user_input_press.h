#pragma once

// A component that follows a finger held on its object.
class IUserInputPress {
public:
    virtual ~IUserInputPress() = default;
    virtual void OnStartPress() = 0;
    // Every frame the finger stays down.
    virtual void OnPress(float dt) = 0;
    virtual void OnReleasePress() = 0;
};
