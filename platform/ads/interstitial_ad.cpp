/*
 * Fixes the format name and leaves loading and showing to FullScreenAd, adding no action of its
 * own on closing.
 */
#include "platform/ads/interstitial_ad.h"

namespace platform {

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<InterstitialAd>("interstitial", unitId, request, std::move(callback));
}

void InterstitialAd::Show() { ShowPanel(nullptr); }

}  // namespace platform
