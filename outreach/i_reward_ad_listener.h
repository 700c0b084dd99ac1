#pragma once

// Told when the user has earned a rewarded ad's reward.
class IRewardAdListener {
public:
    virtual ~IRewardAdListener() = default;
    virtual void OnRewarded() = 0;
};
