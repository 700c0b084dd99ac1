#pragma once
#include <memory>
#include <string>

#include "outreach/admob_data.h"
#include "outreach/i_reward.h"

class IRewardAdListener;
namespace platform {
class RewardedAd;
}  // namespace platform

// The AdMob rewarded provider: as the interstitial one, and the earned reward goes to the
// listener of the show (the reward manager).
class AdMobReward : public IReward, public std::enable_shared_from_this<AdMobReward> {
public:
    static std::shared_ptr<AdMobReward> Create(const RewardAdmobData& data);

    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener* listener) override;

    const std::string& UnitId() const { return m_unitID; }
    bool IsTagChild() const { return m_setTagChild; }
    const platform::RewardedAd* Held() const { return m_rewardedAd.get(); }

private:
    explicit AdMobReward(const RewardAdmobData& data);
    void Reload();

    IRewardAdListener* m_listener = nullptr;
    std::shared_ptr<platform::RewardedAd> m_rewardedAd;
    std::string m_unitID;
    int m_order = 0;
    bool m_setTagChild = false;
};
