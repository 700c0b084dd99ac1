#pragma once
#include <optional>
#include <string>
#include <vector>

#include "outreach/i_reward_ad_listener.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/base_sender_ev.h"

class AdRewardManager;
class QllbyZovSystem;

// A scene event that asks for a rewarded ad, and the event to send when its reward arrives.
class AdsRewardedEv : public BaseReceiverEv {
public:
    void Describe(platform::Fields& f) override;
    BaseSenderEv m_onRewardedEv;
};

// Turns a scene event into a rewarded-ad request and sends the configured event when the reward
// arrives. With ads off, or without the ad services, everything it guards is granted as the
// scene starts.
class ZovAdsRewarded : public ZovComponentActive, public IRewardAdListener {
    QLLBY_COMPONENT(ZovAdsRewarded)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnRewarded() override;

    std::vector<AdsRewardedEv> m_shouldWatchEvs;
    std::optional<BaseSenderEv> m_onRewardedEv;

private:
    // Ads are off, or there is nothing to ask for one.
    bool GrantsAtStart() const;

    platform::Ref<AdRewardManager> m_rewardManager;
    platform::Ref<QllbyZovSystem> m_system;
};
