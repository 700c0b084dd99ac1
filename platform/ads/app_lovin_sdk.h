#pragma once
#include <string>

#include "platform/core/app.h"

namespace platform {

// The stand-in of the AppLovin network, one per App: once initialised it keeps one interstitial
// loaded ("applovin.interstitial.load"), and loads the next after each one closes.
class AppLovinSdk : public App::ServiceBase {
public:
    static AppLovinSdk& Instance();

    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInterstitialReady() const { return ready_; }
    void ShowInterstitial();

    const std::string& sdkKey() const { return key_; }

private:
    void Load();
    std::string key_;
    bool initialized_ = false;
    bool ready_ = false;
};

}  // namespace platform
