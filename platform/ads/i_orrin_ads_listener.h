#pragma once
#include <string>

namespace platform {

enum class OrrinAdsShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

// What the engine vendor's ad service tells its user, all on the main thread in a later frame.
class IOrrinAdsListener {
public:
    virtual ~IOrrinAdsListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                  const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, OrrinAdsShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) = 0;
};

}  // namespace platform
