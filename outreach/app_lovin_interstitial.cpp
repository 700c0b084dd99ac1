/*
 * Passes the key to the AppLovin SDK singleton, starts it, and shows an interstitial on request
 * when one is ready.
 */
#include "outreach/app_lovin_interstitial.h"

#include "platform/ads/app_lovin_sdk.h"

AppLovinInterstitial::AppLovinInterstitial(const InterstitialAppLovinData& data) : m_order(data.m_showOrder) {
    platform::AppLovinSdk& sdk = platform::AppLovinSdk::Instance();
    // The key goes in before InitializeSdk, which starts the SDK with it.
    sdk.SetSdkKey(data.m_unitId);
    sdk.InitializeSdk();
}

bool AppLovinInterstitial::ShowInterstitial() {
    platform::AppLovinSdk& sdk = platform::AppLovinSdk::Instance();
    if (!sdk.IsInterstitialReady()) return false;
    sdk.ShowInterstitial();
    return true;
}
