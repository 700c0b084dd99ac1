#include "outreach/ad_interstitial_manager.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(AdInterstitialManager);

void AdInterstitialManager::Init(int maxInterval) {
    m_maxInterval = maxInterval;
    m_interval = 0;
    m_initialized = true;
}

void AdInterstitialManager::AddInterval(const std::function<void()>& onShow) {
    if (m_interval < m_maxInterval) {
        ++m_interval;
        return;
    }
    m_interval = 0;
    OnShowInterstitial.Invoke();
    if (onShow) onShow();
}
