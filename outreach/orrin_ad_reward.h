/*
 * Declares a provider that offers rewarded ads to the caller and listens to the ad service itself.
 * Loading callbacks govern m_ready, while the completion callback uses m_listener to grant the
 * reward. Create builds it as a shared object, which the weak references given to the service
 * require.
 */
#pragma once
#include <memory>
#include <string>

#include "outreach/ad_network_data.h"
#include "outreach/i_reward.h"
#include "platform/ads/i_orrin_ads_listener.h"

// The rewarded provider of the engine vendor's ad service, placement "rewardedVideo".
class OrrinAdReward : public IReward,
                      public platform::IOrrinAdsListener,
                      public std::enable_shared_from_this<OrrinAdReward> {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static std::shared_ptr<OrrinAdReward> Create(const OrrinAdData& data);

    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener* listener) override;
    bool IsReady() const { return m_ready; }

    // Loading is possible only once the service is up, so the first request is made here.
    void OnInitializationComplete() override { Load(); }
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, platform::OrrinAdsShowCompletionState state) override;
    void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) override;

private:
    // Private, so that Create is the way to get an instance and a shared owner exists.
    explicit OrrinAdReward(int order) : m_order(order) {}
    void Load();

    // Set by a load of kPlacement and cleared when showing starts or fails; while set, Load
    // requests nothing.
    bool m_ready = false;
    // Not owned; null before the first ShowReward and again after a reward is paid.
    IRewardAdListener* m_listener = nullptr;
    int m_order;
};
