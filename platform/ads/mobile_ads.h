#pragma once
#include <functional>

#include "platform/ads/request_configuration.h"

namespace platform {

struct InitializationStatus {
    bool complete = true;
};

// Start-up of the stand-in ad SDK ("sdk.initialize") and its app-wide request configuration
// ("sdk.configuration").
class MobileAds {
public:
    static void Initialize(std::function<void(InitializationStatus)> callback);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
};

// Runs an action on the main thread in the next frame update.
class MobileAdsEventExecutor {
public:
    static void ExecuteInUpdate(std::function<void()> action);
};

}  // namespace platform
