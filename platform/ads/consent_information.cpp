/*
 * Keeps the consent state in the shared AdSdk. Update writes it when its answer is delivered, not
 * when it is called, and CanRequestAds reads it together with the form's own flags. ConsentForm
 * works on the same state, so the order is update, form, then the check.
 */
#include "platform/ads/consent_information.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Callback callback) {
    AdSdk& sdk = *AdSdk::Current();
    AdCall call{"consent.update", {}, {}, {}};
    call.flags.tagForUnderAgeOfConsent = parameters.TagForUnderAgeOfConsent;
    bool eea = false;
    if (parameters.ConsentDebugSettings) {
        const auto& debug = *parameters.ConsentDebugSettings;
        const char* geo = debug.DebugGeography == DebugGeography::EEA      ? "EEA"
                          : debug.DebugGeography == DebugGeography::NotEEA ? "NotEEA"
                                                                           : "Disabled";
        call.detail = std::string("geography=") + geo;
        for (const auto& id : debug.TestDeviceHashedIds) call.detail += " device=" + id;
        // When debug settings are not honoured eea stays false: the geography is recorded but
        // cannot make a form required.
        if (!AdSdk::DebugSettingsHonoured())
            call.detail += " (ignored: release build)";
        else
            eea = debug.DebugGeography == DebugGeography::EEA;
    }
    sdk.Record(std::move(call));
    AdOutcome o = sdk.Next("consent.update");
    AdSdk* s = &sdk;
    sdk.Deliver(o.delayFrames, [s, o, eea, callback = std::move(callback)] {
        if (o.kind == AdOutcome::Kind::Error) {
            // A failed update withdraws an earlier success, so CanRequestAds gives false until a
            // later one succeeds.
            s->consentInfoUpdated = false;
            if (callback) callback(AdError{o.error});
            return;
        }
        s->consentInfoUpdated = true;
        s->debugGeographyEea = eea;
        if (callback) callback(std::nullopt);
    });
}

bool ConsentInformation::CanRequestAds() {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk || !sdk->consentInfoUpdated) return false;
    const bool formNeeded = sdk->consentFormRequired || sdk->debugGeographyEea;
    if (!formNeeded) return true;
    // With a form needed both flags count: debug geography EEA with the form not yet shown gives
    // false even if canRequestAds is true.
    return sdk->consentFormShown && sdk->canRequestAds;
}

}  // namespace platform
