/*
 * Drives the interstitial placement through a load, show and reload cycle. Service callbacks set
 * and clear m_ready, and ShowInterstitial only reads it, so an ad counts as available from
 * OnAdLoaded until its showing starts or fails.
 */
#include "outreach/orrin_ad_interstitial.h"

#include "platform/ads/orrin_ads.h"
#include "platform/core/log.h"

// The object must be owned by a shared_ptr before Initialize gets it, because Load hands out
// weak_from_this. If the service is already initialized, no completion callback is requested here
// and the first load comes from ShowInterstitial.
std::shared_ptr<OrrinAdInterstitial> OrrinAdInterstitial::Create(const OrrinAdData& data) {
    std::shared_ptr<OrrinAdInterstitial> p(new OrrinAdInterstitial(data.m_showOrder));
    platform::OrrinAds& ads = platform::OrrinAds::Instance();
    if (!ads.isInitialized()) ads.Initialize(data.GameId(), false, p);
    return p;
}

void OrrinAdInterstitial::Load() {
    if (!m_ready) platform::OrrinAds::Instance().Load(kPlacement, weak_from_this());
}

void OrrinAdInterstitial::OnInitializationFailed(const std::string&, const std::string& message) {
    platform::Log::Warning("orrin ads : orrin interstitial ads init failed ", message);
}

void OrrinAdInterstitial::OnAdLoaded(const std::string& placement) {
    if (placement == kPlacement) m_ready = true;
}

// Only logs; there is no retry until the next ShowInterstitial calls Load.
void OrrinAdInterstitial::OnAdFailedToLoad(const std::string&, const std::string&, const std::string& message) {
    platform::Log::Warning("orrin ads : orrin interstitial ads failed to load ", message);
}

void OrrinAdInterstitial::OnShowStart(const std::string&) {
    // The flag must drop before Load, which does nothing while m_ready is true. The next ad is
    // thus requested while this one plays.
    m_ready = false;
    Load();
}

void OrrinAdInterstitial::OnShowFailure(const std::string& placement, const std::string& error,
                                        const std::string& message) {
    platform::Log::Warning("orrin ads : Error showing interstitial orrin Ad Unit ", placement, ": ", error, " - ",
                           message);
    m_ready = false;
    Load();
}

bool OrrinAdInterstitial::ShowInterstitial() {
    if (m_ready) {
        platform::OrrinAds::Instance().Show(kPlacement, weak_from_this());
        return true;
    }
    // Requests an ad for a later attempt, while false tells the caller that none was shown now.
    Load();
    return false;
}
