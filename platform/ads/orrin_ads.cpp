/*
 * Plays the ad service through the shared AdSdk: Initialize, Load and Show each record the call,
 * take the next outcome and answer the listener in a delivered action. initialized_ gates loads
 * and loaded_ gates shows, so the working order is Initialize, Load, Show. A load is good for one
 * showing of its placement.
 */
#include "platform/ads/orrin_ads.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

OrrinAds& OrrinAds::Instance() {
    App& app = *App::Current();
    if (OrrinAds* o = app.Service<OrrinAds>()) return *o;
    return app.AddService(std::make_unique<OrrinAds>());
}

void OrrinAds::Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IOrrinAdsListener> listener) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"orrin.initialize", gameId, {}, testMode ? "test" : ""});
    AdOutcome o = sdk.Next("orrin.initialize");
    sdk.Deliver(o.delayFrames, [this, o, listener] {
        // Set before the listener is looked up, so it holds even if the listener is gone. A failed
        // attempt leaves the flag as it was.
        if (o.kind == AdOutcome::Kind::Fill) initialized_ = true;
        auto l = listener.lock();
        if (!l) return;
        if (o.kind == AdOutcome::Kind::Fill)
            l->OnInitializationComplete();
        else
            l->OnInitializationFailed("INTERNAL_ERROR", o.error);
    });
}

void OrrinAds::Load(const std::string& placement, std::weak_ptr<IOrrinAdsListener> listener) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"orrin.load", placement, {}, {}});
    AdOutcome o = sdk.Next("orrin.load");
    sdk.Deliver(o.delayFrames, [this, o, placement, listener] {
        // initialized_ is read at delivery, not at the call, so a Load made while Initialize is
        // pending can still fill if that answer arrives first.
        const bool filled = initialized_ && o.kind == AdOutcome::Kind::Fill;
        if (filled) loaded_.insert(placement);
        auto l = listener.lock();
        if (!l) return;
        if (filled)
            l->OnAdLoaded(placement);
        else
            l->OnAdFailedToLoad(placement, initialized_ ? "NO_FILL" : "INITIALIZE_FAILED",
                                o.kind == AdOutcome::Kind::Error ? o.error : "no ad available");
    });
}

void OrrinAds::Show(const std::string& placement, std::weak_ptr<IOrrinAdsListener> listener) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"orrin.show", placement, {}, {}});
    AdOutcome o = sdk.Next("orrin.show");
    const bool ready = loaded_.count(placement) > 0;
    // This path leaves loaded_ alone, so a loaded placement can be shown again without a new Load.
    if (!ready || o.kind != AdOutcome::Kind::Fill) {
        const std::string error = ready ? "VIDEO_PLAYER_ERROR" : "NOT_READY";
        const std::string message = o.kind == AdOutcome::Kind::Error ? o.error : "placement not ready";
        sdk.Deliver(o.delayFrames, [placement, listener, error, message] {
            if (auto l = listener.lock()) l->OnShowFailure(placement, error, message);
        });
        return;
    }
    // Used up before the panel is tried, so a show that ends in ALREADY_SHOWING needs a new Load
    // too.
    loaded_.erase(placement);
    const bool shown = sdk.ShowFullScreen(placement == "rewardedVideo" ? "Rewarded ad" : "Ad", [placement, listener] {
        if (auto l = listener.lock()) l->OnShowComplete(placement, OrrinAdsShowCompletionState::Completed);
    });
    // Goes through Deliver so that the listener is not called from inside Show.
    sdk.Deliver(0, [placement, listener, shown] {
        auto l = listener.lock();
        if (!l) return;
        if (shown)
            l->OnShowStart(placement);
        else
            l->OnShowFailure(placement, "ALREADY_SHOWING", "another ad is on screen");
    });
}

void OrrinAds::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    AdSdk::Current()->Record({"orrin.metadata", category, {}, key + "=" + value});
    // Setting a key again replaces its value, though each call is recorded.
    metaData_[category][key] = value;
}

}  // namespace platform
