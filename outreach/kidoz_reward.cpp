/*
 * Shows Kidoz rewarded ads and passes the earned event to the listener of the latest ShowReward
 * call. Nothing loads at construction: the first load comes from a ShowReward that finds no ad,
 * later ones also from closing an ad.
 */
#include "outreach/kidoz_reward.h"

#include "outreach/i_reward_ad_listener.h"
#include "platform/ads/kidoz_sdk.h"

KidozReward::KidozReward(int order) : m_order(order) {
    platform::KidozSdk& kidoz = platform::KidozSdk::Instance();
    std::weak_ptr<int> life = m_life;
    // The lambda uses this, so the life check must come first; it fails once the provider is
    // destroyed.
    kidoz.onRewardedDone.Subscribe([this, life] {
        if (life.lock() && m_listener) m_listener->OnRewarded();
    });
    kidoz.rewardedClose.Subscribe([life] {
        if (life.lock()) platform::KidozSdk::Instance().loadRewardedAd(false);
    });
}

bool KidozReward::ShowReward(IRewardAdListener* listener) {
    // Stored as a raw pointer even when false is returned, so the listener must stay alive until
    // replaced.
    m_listener = listener;
    platform::KidozSdk& kidoz = platform::KidozSdk::Instance();
    if (kidoz.getIsRewardedLoaded()) {
        kidoz.showRewarded();
        return true;
    }
    kidoz.loadRewardedAd(false);
    return false;
}
