#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/request_configuration.h"
#include "platform/core/event.h"

namespace platform {

// What interstitial and rewarded ads of the stand-in SDK share: a loaded ad shows once as the
// full-screen panel, then raises its closed event; nothing arrives after Destroy.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy();
    // Which network served the ad: the stand-in always answers the same.
    std::string GetResponseInfo() const { return "stand-in:" + unitId_; }

    const std::string& unitId() const { return unitId_; }
    bool isDestroyed() const { return destroyed_; }
    bool wasShown() const { return shown_; }

    Event<> OnAdFullScreenContentClosed;

protected:
    FullScreenAd(std::string format, std::string unitId) : format_(std::move(format)), unitId_(std::move(unitId)) {}

    // Answers a load of `format` in a later frame: the made ad, or null and the error.
    template <class T>
    static void LoadAs(const std::string& format, const std::string& unitId, const AdRequest& request,
                       std::function<void(std::shared_ptr<T>, std::optional<AdError>)> callback);

    // Records the show and, unless scripted to fail, puts up the panel; onClosed runs before
    // the closed event. False when the ad could not show.
    bool ShowPanel(std::function<void()> onClosed);

private:
    static void LoadImpl(const std::string& format, const std::string& unitId, const AdRequest& request,
                         std::function<std::shared_ptr<FullScreenAd>()> make,
                         std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);

    std::string format_;
    std::string unitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

template <class T>
void FullScreenAd::LoadAs(const std::string& format, const std::string& unitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<T>, std::optional<AdError>)> callback) {
    LoadImpl(
        format, unitId, request, [format, unitId] { return std::shared_ptr<T>(new T(unitId)); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (callback) callback(std::static_pointer_cast<T>(ad), std::move(error));
        });
}

}  // namespace platform
