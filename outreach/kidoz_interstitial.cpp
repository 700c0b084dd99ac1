/*
 * Keeps one Kidoz interstitial loaded ahead of time. The constructor requests the first ad,
 * closing an ad requests the next, and ShowInterstitial either shows the loaded one or asks for a
 * load and reports false.
 */
#include "outreach/kidoz_interstitial.h"

#include "platform/ads/kidoz_sdk.h"
#include "platform/core/log.h"

KidozInterstitial::KidozInterstitial(int order) : m_order(order) {
    platform::KidozSdk& kidoz = platform::KidozSdk::Instance();
    kidoz.loadInterstitialAd(false);
    // The subscriptions are never removed here, so each callback holds a weak pointer to m_life,
    // which expires with this object and turns later events into no-ops.
    std::weak_ptr<int> life = m_life;
    kidoz.interstitialClose.Subscribe([life] {
        if (life.lock()) platform::KidozSdk::Instance().loadInterstitialAd(false);
    });
    kidoz.interstitialOnLoadFail.Subscribe([life](std::string message) {
        if (life.lock()) platform::Log::Warning("failed to load this moronic kidoz ad", message);
    });
}

bool KidozInterstitial::ShowInterstitial() {
    platform::KidozSdk& kidoz = platform::KidozSdk::Instance();
    if (kidoz.getIsInterstitialLoaded()) {
        kidoz.showInterstitial();
        return true;
    }
    // Nothing is ready, so this call fails, but the load it requests can serve a later one.
    kidoz.loadInterstitialAd(false);
    return false;
}
