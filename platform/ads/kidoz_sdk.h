/*
 * Declares a per-App service with two independent ad slots that reports back through loaded flags
 * and events.
 */
#pragma once
#include <string>

#include "platform/core/app.h"
#include "platform/core/event.h"

namespace platform {

// The stand-in of the Kidoz network ("kidoz.interstitial.*", "kidoz.rewarded.*"), one per App.
class KidozSdk : public App::ServiceBase {
public:
    static KidozSdk& Instance();

    void loadInterstitialAd(bool isAutoShow);
    bool getIsInterstitialLoaded() const { return interstitialLoaded_; }
    void showInterstitial();
    void loadRewardedAd(bool isAutoShow);
    bool getIsRewardedLoaded() const { return rewardedLoaded_; }
    void showRewarded();

    Event<> interstitialClose;
    // Carries the error text, or "no fill" when the load ended without an error.
    Event<std::string> interstitialOnLoadFail;
    // Raised when the rewarded panel closes, just before rewardedClose.
    Event<> onRewardedDone;
    Event<> rewardedClose;

private:
    void Load(const char* format, bool isAutoShow, bool& loaded, Event<std::string>* onFail);
    bool rewardedLoaded_ = false;
    bool interstitialLoaded_ = false;
};

}  // namespace platform
