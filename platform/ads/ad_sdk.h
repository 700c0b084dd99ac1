#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_call.h"
#include "platform/ads/ad_outcome.h"
#include "platform/core/app.h"
#include "platform/core/object.h"

namespace platform {

class AdPanel;

// The shared state behind the ad network stand-ins of one App: what each call answers, every
// call made, and the full-screen ad on show. No network is reached and no device identifier is
// read. Answers come from a script (tests) or else from the "ads" object of
// resources/ProjectSettings.json:
//   {"fill": {"banner": true, "interstitial": true, "rewarded": true, ...},
//    "consentFormRequired": false, "canRequestAds": true, "showSeconds": 3}
// A format missing from "fill" fills. Every answer reaches its caller on the main thread in a
// later frame, through App::Post, never inside the call that asked for it.
class AdSdk : public App::ServiceBase {
public:
    // The App's stand-in state, made (and the settings read) on first use.
    static AdSdk& Of(App& app);
    // Of the current App; null when there is none.
    static AdSdk* Current();
    ~AdSdk() override;

    // Whether the debug-only consent settings (test geography, test devices) take effect.
    static bool DebugSettingsHonoured();

    // The next answer to `op` is `outcome`; answers queue per operation.
    void Script(const std::string& op, AdOutcome outcome);
    // The scripted answer to `op`, else the settings': a "<format>.load" fills when the format
    // fills; everything else succeeds.
    AdOutcome Next(const std::string& op);

    void Record(AdCall call);
    const std::vector<AdCall>& calls() const { return calls_; }
    int Count(std::string_view op) const;
    // The last call of `op`, or null.
    const AdCall* Last(std::string_view op) const;
    void ClearCalls() { calls_.clear(); }

    // Runs fn on the main thread in the next frame, `extraFrames` frames later still.
    void Deliver(int extraFrames, std::function<void()> fn);

    // Puts up the full-screen ad panel with `label`; when it closes (after showSeconds, or at
    // CloseFullScreen), onClosed is delivered. A second show while one is up answers false.
    bool ShowFullScreen(std::string label, std::function<void()> onClosed);
    bool isShowingFullScreen() const;
    AdPanel* panel() const { return panel_.Get(); }
    const std::string& fullScreenLabel() const { return fullScreenLabel_; }
    int fullScreenShownCount() const { return fullScreenShown_; }
    // Closes the panel now (the panel calls this itself when its time is up).
    void CloseFullScreen();

    bool Fills(std::string_view format) const;
    void SetFill(const std::string& format, bool fills) { fill_[format] = fills; }
    bool consentFormRequired = false;
    bool canRequestAds = true;
    float showSeconds = 3;

    // The consent state the stand-in SDK keeps between calls.
    bool consentInfoUpdated = false;
    bool consentFormShown = false;
    bool debugGeographyEea = false;

private:
    explicit AdSdk(App& app);
    void LoadSettings();

    App& app_;
    std::map<std::string, bool, std::less<>> fill_;
    std::map<std::string, std::deque<AdOutcome>, std::less<>> script_;
    std::vector<AdCall> calls_;
    Ref<AdPanel> panel_;
    std::string fullScreenLabel_;
    std::function<void()> onClosed_;
    int fullScreenShown_ = 0;
};

}  // namespace platform
