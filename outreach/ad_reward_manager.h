#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "outreach/i_ads_manager.h"
#include "outreach/i_reward.h"
#include "outreach/i_reward_ad_listener.h"
#include "platform/core/behaviour.h"

// Requests rewarded ads for a listener and hands the reward on from the frame update, 0.1 s
// after the provider's call, at most once per request.
class AdRewardManager : public platform::Behaviour, public IAdsManager, public IRewardAdListener {
    QLLBY_COMPONENT(AdRewardManager)

public:
    static constexpr float kDeliveryDelay = 0.1f;

    void Describe(platform::Fields&) override {}
    void Add(std::shared_ptr<IReward> reward);
    // The listener replaces any pending one; the providers call back this manager.
    void Show(IRewardAdListener* listener);
    void OnRewarded() override;
    void UpdateAdManager(float dt) override;

    const std::vector<std::shared_ptr<IReward>>& Rewards() const { return m_rewards; }
    // The pending listener, or null (also once a listener that is an engine object is gone).
    IRewardAdListener* PendingListener() const;
    bool IsDeliveryTimed() const { return m_rewardedTimer.has_value(); }

private:
    std::vector<std::shared_ptr<IReward>> m_rewards;
    // Held weakly when the listener is an engine object, so that a reward whose prop left
    // with its scene is dropped.
    IRewardAdListener* m_rewardListener = nullptr;
    platform::Ref<platform::Object> m_listenerObject;
    bool m_listenerIsObject = false;
    std::optional<Timer> m_rewardedTimer;
};
