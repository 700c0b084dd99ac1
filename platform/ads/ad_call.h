#pragma once
#include <string>

#include "platform/ads/request_configuration.h"

namespace platform {

// One call made on the ad stand-ins, as the tests read it back: the operation ("banner.load",
// "interstitial.show", "consent.update"...), the unit or placement, the audience flags of its
// request, and anything else it was given ("geography=EEA", "autoShow"...).
struct AdCall {
    std::string op;
    std::string unit;
    RequestConfiguration flags;
    std::string detail;
};

}  // namespace platform
