/*
 * Names the interstitial type that FullScreenAd::LoadAs creates once a load is filled.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace platform {

// An interstitial of the stand-in ad SDK ("interstitial.load", "interstitial.show").
class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

    void Show();

    // Public because LoadAs in the base class calls new on it; the ad must be owned by a
    // shared_ptr for its closed event to fire.
    explicit InterstitialAd(std::string unitId) : FullScreenAd("interstitial", std::move(unitId)) {}
};

}  // namespace platform
