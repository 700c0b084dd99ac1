#pragma once
#include <optional>

namespace platform {

// The audience flags an ad request is made under; unset means the network's own default.
struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
};

// One request for an ad; it carries its own audience flags.
struct AdRequest {
    RequestConfiguration configuration;
};

}  // namespace platform
