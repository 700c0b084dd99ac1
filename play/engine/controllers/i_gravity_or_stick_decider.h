#pragma once

// Decides what a released object does: fall, or stick where it was dropped. The play scene makes
// one per scene and hands it out; its operations belong to the physics side.
class IGravityOrStickDecider {
public:
    virtual ~IGravityOrStickDecider() = default;
};
