#pragma once
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

// Counts interstitial opportunities and shows one each time the counter is full.
class AdInterstitialManager : public platform::Behaviour {
    QLLBY_COMPONENT(AdInterstitialManager)

public:
    void Describe(platform::Fields&) override {}
    bool HasInitialized() const { return m_initialized; }
    void Init(int maxInterval);
    // With capacity 3 every fourth call shows an interstitial.
    void AddInterval(const std::function<void()>& onShow = nullptr);
    int Interval() const { return m_interval; }

    // Raised when an interstitial is to be shown; the ad network's controller answers it.
    platform::Event<> OnShowInterstitial;

private:
    bool m_initialized = false;
    int m_maxInterval = 0;
    int m_interval = 0;
};
