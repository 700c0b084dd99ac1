/*
 * Passes start-up, the request configuration and queued actions on to the shared AdSdk, which must
 * exist before these calls.
 */
#include "platform/ads/mobile_ads.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

void MobileAds::Initialize(std::function<void(InitializationStatus)> callback) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"sdk.initialize", {}, {}, {}});
    AdOutcome o = sdk.Next("sdk.initialize");
    // The outcome sets only the delay; the callback gets a default status, complete = true.
    sdk.Deliver(o.delayFrames, [callback = std::move(callback)] {
        if (callback) callback(InitializationStatus{});
    });
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    AdSdk::Current()->Record({"sdk.configuration", {}, configuration, {}});
}

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    AdSdk::Current()->Deliver(0, std::move(action));
}

}  // namespace platform
