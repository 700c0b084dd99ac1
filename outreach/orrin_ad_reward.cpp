/*
 * Runs the rewarded placement through loading, showing and reloading, and pays out on completion.
 * ShowReward stores the listener, the service callbacks keep m_ready current, and OnShowComplete
 * notifies the listener once the ad was watched to its end.
 */
#include "outreach/orrin_ad_reward.h"

#include "outreach/i_reward_ad_listener.h"
#include "platform/ads/orrin_ads.h"
#include "platform/core/log.h"

// Ownership by a shared_ptr comes first, because Load passes weak_from_this to the service. With
// the service already initialized, the first load waits for ShowReward.
std::shared_ptr<OrrinAdReward> OrrinAdReward::Create(const OrrinAdData& data) {
    std::shared_ptr<OrrinAdReward> p(new OrrinAdReward(data.m_showOrder));
    platform::OrrinAds& ads = platform::OrrinAds::Instance();
    if (!ads.isInitialized()) ads.Initialize(data.GameId(), false, p);
    return p;
}

void OrrinAdReward::Load() {
    if (!m_ready) platform::OrrinAds::Instance().Load(kPlacement, weak_from_this());
}

void OrrinAdReward::OnInitializationFailed(const std::string&, const std::string& message) {
    platform::Log::Warning("orrin ads : orrin rewarded ads init failed ", message);
}

void OrrinAdReward::OnAdLoaded(const std::string& placement) {
    if (placement == kPlacement) m_ready = true;
}

void OrrinAdReward::OnAdFailedToLoad(const std::string&, const std::string&, const std::string& message) {
    platform::Log::Warning("orrin ads : rewarded failed to load ", message);
}

void OrrinAdReward::OnShowStart(const std::string&) {
    // Cleared before Load, which would otherwise return without requesting the next ad.
    m_ready = false;
    Load();
}

void OrrinAdReward::OnShowComplete(const std::string& placement, platform::OrrinAdsShowCompletionState state) {
    // Any completion state other than Completed earns nothing, nor does another placement.
    if (placement != kPlacement || state != platform::OrrinAdsShowCompletionState::Completed) return;
    // The member is emptied before the call, so a repeated completion cannot pay twice and a
    // listener that calls ShowReward from OnRewarded keeps its new registration.
    IRewardAdListener* listener = m_listener;
    m_listener = nullptr;
    if (listener) listener->OnRewarded();
}

void OrrinAdReward::OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) {
    platform::Log::Warning("orrin ads : Error showing rewarded Ad Unit ", placement, ": ", error, " - ", message);
    m_ready = false;
    Load();
}

bool OrrinAdReward::ShowReward(IRewardAdListener* listener) {
    // Replaces the previous listener even if no ad is ready; the raw pointer must stay valid until
    // it is paid or replaced.
    m_listener = listener;
    if (m_ready) {
        platform::OrrinAds::Instance().Show(kPlacement, weak_from_this());
        return true;
    }
    Load();
    return false;
}
