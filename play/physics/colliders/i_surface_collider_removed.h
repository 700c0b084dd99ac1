#pragma once

class IGravityable;

// The owner of a surface, when an object resting on it leaves (its count already lowered).
class ISurfaceColliderRemoved {
public:
    virtual ~ISurfaceColliderRemoved() = default;
    virtual void OnObjectRemoved(IGravityable* removedObj) = 0;
};
