#pragma once
#include <functional>
#include <optional>

#include "platform/ads/ad_error.h"

namespace platform {

// The consent form of the stand-in ad SDK ("consent.form"): shown as the full-screen panel when
// the settings (or, in a debug build, the test geography EEA) require one.
class ConsentForm {
public:
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> callback);
};

}  // namespace platform
