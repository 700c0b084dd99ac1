/*
 * Stands between the reward providers and the listener: Show remembers the listener but gives the
 * providers the manager itself, OnRewarded only starts a timer, and UpdateAdManager delivers when
 * that timer ends.
 */
#include "outreach/ad_reward_manager.h"

#include <algorithm>

#include "outreach/provider_choice.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(AdRewardManager);

void AdRewardManager::Add(std::shared_ptr<IReward> reward) {
    if (!reward || std::find(m_rewards.begin(), m_rewards.end(), reward) != m_rewards.end()) return;
    m_rewards.push_back(std::move(reward));
}

void AdRewardManager::Show(IRewardAdListener* listener) {
    if (m_rewards.empty()) return;
    m_rewardListener = listener;
    // A listener that is an engine object also gets a weak reference, by which PendingListener can
    // tell that the raw pointer is stale.
    auto* object = dynamic_cast<platform::Object*>(listener);
    m_listenerIsObject = object != nullptr;
    m_listenerObject = object;
    ChooseProvider(m_rewards, [this](IReward& p) { return p.ShowReward(this); });
}

IRewardAdListener* AdRewardManager::PendingListener() const {
    if (m_listenerIsObject && !m_listenerObject) return nullptr;
    return m_rewardListener;
}

void AdRewardManager::OnRewarded() {
    Timer timer(kDeliveryDelay);
    timer.data().Multiplier = 1;
    m_rewardedTimer = timer;
}

void AdRewardManager::UpdateAdManager(float dt) {
    if (!m_rewardedTimer || m_rewardedTimer->UpdateTimer(dt)) return;
    m_rewardedTimer.reset();
    IRewardAdListener* listener = PendingListener();
    // Cleared before the call below, so that a listener asking for another ad from its OnRewarded
    // does not have the new request wiped.
    m_rewardListener = nullptr;
    m_listenerObject = nullptr;
    m_listenerIsObject = false;
    if (listener) listener->OnRewarded();
}
