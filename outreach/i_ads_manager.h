#pragma once

// An ad manager that the ad system drives every frame.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual void UpdateAdManager(float dt) = 0;
};
