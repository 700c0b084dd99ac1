#pragma once
#include "outreach/ad_network_data.h"
#include "outreach/i_interstitial.h"

class AdInterstitialManager;

// The AppLovin interstitial provider (for builds that choose that network).
class AppLovinInterstitial : public IInterstitial {
public:
    explicit AppLovinInterstitial(const InterstitialAppLovinData& data);
    int Order() const override { return m_order; }
    // Shows, and answers true, only when an interstitial is ready, so that the manager can fall
    // through to the next provider.
    bool ShowInterstitial() override;
    void StartInterstitial(AdInterstitialManager*) {}

private:
    int m_order;
};
