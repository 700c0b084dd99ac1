/*
 * Puts up the consent form when the shared AdSdk state calls for one, which needs a successful
 * ConsentInformation::Update delivered first; without it the form counts as not required.
 */
#include "platform/ads/consent_form.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> callback) {
    AdSdk& sdk = *AdSdk::Current();
    const bool required = sdk.consentInfoUpdated && (sdk.consentFormRequired || sdk.debugGeographyEea);
    sdk.Record({"consent.form", {}, {}, required ? "required" : "not required"});
    AdOutcome o = sdk.Next("consent.form");
    AdSdk* s = &sdk;
    if (o.kind == AdOutcome::Kind::Error || !required) {
        sdk.Deliver(o.delayFrames, [o, callback = std::move(callback)] {
            if (!callback) return;
            if (o.kind == AdOutcome::Kind::Error)
                callback(AdError{o.error});
            else
                callback(std::nullopt);
        });
        return;
    }
    sdk.Deliver(o.delayFrames, [s, callback = std::move(callback)]() mutable {
        auto done = [s, callback = std::move(callback)] {
            // Set before the callback, so a CanRequestAds call made inside it already sees the
            // form as shown.
            s->consentFormShown = true;
            if (callback) callback(std::nullopt);
        };
        // done is not moved from, so it can still run here when the panel is refused and the
        // caller hears back.
        if (!s->ShowFullScreen("Consent form", done)) done();
    });
}

}  // namespace platform
