#pragma once

class IGravityable;

// The owner of a surface: picked as a landing target, then landed on.
class ISurfaceColliderTrigger {
public:
    virtual ~ISurfaceColliderTrigger() = default;
    virtual void OnSelectedSurface(IGravityable* fallingObj) = 0;
    virtual void OnObjectLanded(IGravityable* landed) = 0;
};
