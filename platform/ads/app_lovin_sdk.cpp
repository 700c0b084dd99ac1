/*
 * Keeps one interstitial in a cycle of load, ready, show and load again, using the AdSdk for
 * answers and for the panel. InitializeSdk starts the cycle, and both it and the showing need a
 * current App.
 */
#include "platform/ads/app_lovin_sdk.h"

#include <memory>

#include "platform/ads/ad_sdk.h"

namespace platform {

AppLovinSdk& AppLovinSdk::Instance() {
    App& app = *App::Current();
    if (AppLovinSdk* a = app.Service<AppLovinSdk>()) return *a;
    return app.AddService(std::make_unique<AppLovinSdk>());
}

void AppLovinSdk::SetSdkKey(const std::string& key) {
    key_ = key;
    AdSdk::Current()->Record({"applovin.key", key, {}, {}});
}

void AppLovinSdk::InitializeSdk() {
    AdSdk::Current()->Record({"applovin.initialize", key_, {}, {}});
    // A repeated call is still recorded, but starts no second load.
    if (initialized_) return;
    initialized_ = true;
    Load();
}

void AppLovinSdk::Load() {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"applovin.interstitial.load", key_, {}, {}});
    AdOutcome o = sdk.Next("applovin.interstitial.load");
    sdk.Deliver(o.delayFrames, [this, o] { ready_ = o.kind == AdOutcome::Kind::Fill; });
}

void AppLovinSdk::ShowInterstitial() {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"applovin.interstitial.show", key_, {}, {}});
    // While nothing is ready, the short circuit leaves any scripted show answer in its queue.
    if (!ready_ || sdk.Next("applovin.interstitial.show").kind != AdOutcome::Kind::Fill) return;
    // If another full-screen ad is up, the loaded one stays ready.
    if (sdk.ShowFullScreen("Ad", [this] { Load(); })) ready_ = false;
}

}  // namespace platform
