/*
 * Holds one rewarded ad, replaces it through Reload when it has closed or cannot be shown, and
 * passes an earned reward to the listener given to ShowReward. A load that completes after the
 * provider is gone is dropped.
 */
#include "outreach/ad_mob_reward.h"

#include "outreach/i_reward_ad_listener.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/log.h"

std::shared_ptr<AdMobReward> AdMobReward::Create(const RewardAdmobData& data) {
    std::shared_ptr<AdMobReward> provider(new AdMobReward(data));
    // Must follow the creation of the shared_ptr: from the constructor weak_from_this would be
    // empty, and the load callback would ignore the ad it receives.
    provider->Reload();
    return provider;
}

AdMobReward::AdMobReward(const RewardAdmobData& data)
    : m_unitID(data.UnitId()), m_order(data.m_showOrder), m_setTagChild(data.m_setTagChild) {}

void AdMobReward::Reload() {
    if (m_rewardedAd) {
        m_rewardedAd->Destroy();
        m_rewardedAd = nullptr;
    }
    platform::AdRequest request;
    request.configuration.tagForChildDirectedTreatment = m_setTagChild;
    std::weak_ptr<AdMobReward> weak = weak_from_this();
    platform::RewardedAd::Load(
        m_unitID, request, [weak](std::shared_ptr<platform::RewardedAd> ad, std::optional<platform::AdError> error) {
            auto self = weak.lock();
            if (!self) return;
            if (!ad || error) {
                platform::Log::Error("Rewarded ad failed to load an ad with error : ",
                                     error ? error->GetMessage() : std::string());
                return;
            }
            self->m_rewardedAd = ad;
            ad->OnAdFullScreenContentClosed.Subscribe([weak] {
                if (auto s = weak.lock()) s->Reload();
            });
        });
}

bool AdMobReward::ShowReward(IRewardAdListener* listener) {
    m_listener = listener;
    if (!m_rewardedAd || !m_rewardedAd->CanShowAd()) {
        Reload();
        return false;
    }
    // The callback captures the raw listener, so the listener has to outlive the show; with a null
    // one the ad still plays and the reward goes nowhere.
    m_rewardedAd->Show([listener](platform::Reward) {
        if (listener) listener->OnRewarded();
    });
    return true;
}
