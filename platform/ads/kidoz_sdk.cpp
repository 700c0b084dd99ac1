/*
 * Loads and shows the two Kidoz formats, with one loaded flag for each. Both loads go through
 * Load, which sets the flag in a delivered action and, with auto show, goes on to the matching
 * show method. A show needs the flag and clears it only when the panel goes up, so a refused one
 * can be repeated without a new load.
 */
#include "platform/ads/kidoz_sdk.h"

#include <memory>

#include "platform/ads/ad_sdk.h"

namespace platform {

KidozSdk& KidozSdk::Instance() {
    App& app = *App::Current();
    if (KidozSdk* k = app.Service<KidozSdk>()) return *k;
    return app.AddService(std::make_unique<KidozSdk>());
}

void KidozSdk::Load(const char* format, bool isAutoShow, bool& loaded, Event<std::string>* onFail) {
    AdSdk& sdk = *AdSdk::Current();
    const std::string op = std::string(format) + ".load";
    sdk.Record({op, {}, {}, isAutoShow ? "autoShow" : ""});
    AdOutcome o = sdk.Next(op);
    // The flag's address tells the formats apart. The delivered action keeps the reference, so
    // callers must pass a member, not a local.
    const bool interstitial = &loaded == &interstitialLoaded_;
    sdk.Deliver(o.delayFrames, [this, o, isAutoShow, &loaded, onFail, interstitial] {
        if (o.kind != AdOutcome::Kind::Fill) {
            if (onFail) onFail->Invoke(o.kind == AdOutcome::Kind::Error ? o.error : "no fill");
            return;
        }
        // Must be set before the auto show, because both show methods return early without it.
        loaded = true;
        if (!isAutoShow) return;
        if (interstitial)
            showInterstitial();
        else
            showRewarded();
    });
}

void KidozSdk::loadInterstitialAd(bool isAutoShow) {
    Load("kidoz.interstitial", isAutoShow, interstitialLoaded_, &interstitialOnLoadFail);
}

// Passes no failure event, so a failed rewarded load just leaves the flag as it was.
void KidozSdk::loadRewardedAd(bool isAutoShow) { Load("kidoz.rewarded", isAutoShow, rewardedLoaded_, nullptr); }

void KidozSdk::showInterstitial() {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"kidoz.interstitial.show", {}, {}, {}});
    if (!interstitialLoaded_ || sdk.Next("kidoz.interstitial.show").kind != AdOutcome::Kind::Fill) return;
    if (sdk.ShowFullScreen("Ad", [this] { interstitialClose.Invoke(); })) interstitialLoaded_ = false;
}

void KidozSdk::showRewarded() {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"kidoz.rewarded.show", {}, {}, {}});
    if (!rewardedLoaded_ || sdk.Next("kidoz.rewarded.show").kind != AdOutcome::Kind::Fill) return;
    if (sdk.ShowFullScreen("Rewarded ad", [this] {
            onRewardedDone.Invoke();
            rewardedClose.Invoke();
        }))
        rewardedLoaded_ = false;
}

}  // namespace platform
