/*
 * Counts scene changes and, once the counter is full, offers the show to the registered providers
 * through ChooseProvider. Init has to run first: until then AddInterval finds no counter and Show
 * returns at once.
 */
#include "outreach/ad_interstitial_manager.h"

#include <algorithm>

#include "outreach/provider_choice.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(AdInterstitialManager);

void AdInterstitialManager::Init(int maxInterval) {
    m_hasInitialized = true;
    m_interval = CapacityData(maxInterval, 0);
}

void AdInterstitialManager::Add(std::shared_ptr<IInterstitial> interstitial) {
    if (!interstitial || std::find(m_interstitials.begin(), m_interstitials.end(), interstitial) != m_interstitials.end())
        return;
    m_interstitials.push_back(std::move(interstitial));
}

void AdInterstitialManager::AddInterval(const std::function<void()>& onShow) {
    // While Add answers true the call ends here; on false the counter restarts at 0 before the
    // show, even if no ad then appears.
    if (!m_interval || m_interval->Add()) return;
    m_interval->Cur = 0;
    Show(onShow);
}

void AdInterstitialManager::Show(const std::function<void()>& onShow) {
    if (!m_hasInitialized || m_interstitials.empty()) return;
    ChooseProvider(m_interstitials, [](IInterstitial& p) { return p.ShowInterstitial(); });
    if (onShow) onShow();
}
