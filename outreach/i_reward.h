#pragma once

class IRewardAdListener;

// A rewarded-ad provider: lower Order is tried first.
class IReward {
public:
    virtual ~IReward() = default;
    virtual int Order() const = 0;
    // True when showing started; the provider calls listener->OnRewarded() once it is earned.
    virtual bool ShowReward(IRewardAdListener* listener) = 0;
};
