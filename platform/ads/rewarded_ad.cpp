/*
 * Loads and shows rewarded ads through FullScreenAd; closing the panel earns a default Reward,
 * unless the ad was destroyed or dropped before.
 */
#include "platform/ads/rewarded_ad.h"

namespace platform {

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedAd>("rewarded", unitId, request, std::move(callback));
}

void RewardedAd::Show(std::function<void(Reward)> onReward) {
    ShowPanel([onReward = std::move(onReward)] {
        if (onReward) onReward(Reward{});
    });
}

}  // namespace platform
