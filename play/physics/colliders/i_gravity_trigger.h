#pragma once

// The falling object, once it has picked its landing surface and moved under it.
class IGravityTrigger {
public:
    virtual ~IGravityTrigger() = default;
    virtual void OnInitFall() = 0;
};
