#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace platform {

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

// A rewarded ad of the stand-in ad SDK ("rewarded.load", "rewarded.show"): the reward arrives
// after the panel closes, just after the closed event.
class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

    void Show(std::function<void(Reward)> onReward);

    explicit RewardedAd(std::string unitId) : FullScreenAd("rewarded", std::move(unitId)) {}
};

}  // namespace platform
