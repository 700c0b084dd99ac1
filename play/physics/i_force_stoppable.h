#pragma once

// An object's fall, stopped where it is.
class IForceStoppable {
public:
    virtual ~IForceStoppable() = default;
    virtual void ForceStop() = 0;
};
