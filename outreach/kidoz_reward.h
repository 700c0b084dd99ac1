#pragma once
#include <memory>

#include "outreach/i_reward.h"

// The Kidoz rewarded provider (for builds that choose that network); it loads on demand.
class KidozReward : public IReward {
public:
    explicit KidozReward(int order);
    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener* listener) override;

private:
    IRewardAdListener* m_listener = nullptr;
    int m_order;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
