/*
 * Loads full-screen ads and runs their one showing. LoadImpl holds the part of LoadAs that does
 * not depend on the ad's type and creates the ad through make only on a Fill. ShowPanel puts the
 * panel up and reports its closing, unless Destroy came first.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

void FullScreenAd::LoadImpl(const std::string& format, const std::string& unitId, const AdRequest& request,
                            std::function<std::shared_ptr<FullScreenAd>()> make,
                            std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({format + ".load", unitId, request.configuration, {}});
    AdOutcome o = sdk.Next(format + ".load");
    sdk.Deliver(o.delayFrames, [o, make = std::move(make), done = std::move(done)] {
        if (o.kind == AdOutcome::Kind::Fill)
            done(make(), std::nullopt);
        else
            done(nullptr, AdError{o.kind == AdOutcome::Kind::Error ? o.error : "No fill."});
    });
}

bool FullScreenAd::ShowPanel(std::function<void()> onClosed) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({format_ + ".show", unitId_, {}, {}});
    if (!CanShowAd()) return false;
    AdOutcome o = sdk.Next(format_ + ".show");
    if (o.kind != AdOutcome::Kind::Fill) return false;
    // Set before the panel goes up, so the ad counts as used even if ShowFullScreen refuses it.
    shown_ = true;
    // Held weakly, so the panel does not keep the ad alive; once the ad is gone neither the event
    // nor onClosed runs.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    const char* label = format_ == "rewarded" ? "Rewarded ad" : "Ad";
    return sdk.ShowFullScreen(label, [weak, onClosed = std::move(onClosed)] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        // The closed event comes first and onClosed after it; self keeps the ad alive through
        // both.
        self->OnAdFullScreenContentClosed.Invoke();
        if (onClosed) onClosed();
    });
}

void FullScreenAd::Destroy() {
    AdSdk::Current()->Record({format_ + ".destroy", unitId_, {}, {}});
    destroyed_ = true;
    OnAdFullScreenContentClosed.Clear();
}

}  // namespace platform
