#pragma once

// An object that can come back after it was thrown away.
class IRespawnable {
public:
    virtual ~IRespawnable() = default;
    virtual bool HasRespawned() const = 0;
    virtual void SetHasRespawned(bool value) = 0;
    // Advances the way back by dt; true while it is still under way.
    virtual bool Respawn(float dt) = 0;
};
