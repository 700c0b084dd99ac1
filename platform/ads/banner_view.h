/*
 * Describes a banner by unit, size and edge of the screen, and tracks its state in three flags. A
 * fill sets loaded_, which stays set from then on; visible_ changes with the fill, Show, Hide and
 * Destroy; destroyed_ is final.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/request_configuration.h"
#include "platform/core/event.h"

namespace platform {

enum class AdPosition { Top, Bottom };

struct AdSize {
    // A marker, not a measure: test for it before doing arithmetic with width.
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;
    // The height is 50 for whatever width is passed.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) { return {width, 50, true}; }
};

// A banner of the stand-in ad SDK ("banner.load"). It shows itself once loaded; answers come
// in a later frame, and none after Destroy.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // The only way to make a banner: LoadAd relies on weak_from_this, which needs a shared_ptr
    // owner.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }

    // Destroy clears the handlers of both events.
    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;

private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void Record(const char* op) const;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
