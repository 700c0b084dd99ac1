#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_error.h"

namespace platform {

enum class DebugGeography { Disabled, EEA, NotEEA };

// Consent test settings; they take effect in debug builds only.
struct ConsentDebugSettings {
    platform::DebugGeography DebugGeography = platform::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<platform::ConsentDebugSettings> ConsentDebugSettings;
};

// The user-consent state of the stand-in ad SDK ("consent.update").
class ConsentInformation {
public:
    using Callback = std::function<void(std::optional<AdError>)>;
    // Asks for the consent state; the callback (no error, or the error) comes in a later frame.
    static void Update(const ConsentRequestParameters& parameters, Callback callback);
    // True once an update succeeded and the user's choice allows ads (the settings'
    // canRequestAds when a form was needed).
    static bool CanRequestAds();
};

}  // namespace platform
