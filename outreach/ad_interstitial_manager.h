#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/values/capacity_data.h"
#include "outreach/i_ads_manager.h"
#include "outreach/i_interstitial.h"
#include "platform/core/behaviour.h"

// Shows an interstitial between scene changes: every (Max + 1)-th counted change tries the
// registered providers, lowest order first.
class AdInterstitialManager : public platform::Behaviour, public IAdsManager {
    QLLBY_COMPONENT(AdInterstitialManager)

public:
    void Describe(platform::Fields&) override {}
    bool HasInitialized() const { return m_hasInitialized; }
    void Init(int maxInterval);
    // Appends the provider unless it is already registered.
    void Add(std::shared_ptr<IInterstitial> interstitial);
    // Counts one scene change; a full counter starts again and shows.
    void AddInterval(const std::function<void()>& onShow = nullptr);
    // Tries a provider now; onShow runs after the attempt, whether or not an ad showed, but not
    // at all before Init or without providers.
    void Show(const std::function<void()>& onShow = nullptr);
    void UpdateAdManager(float) override {}

    const std::vector<std::shared_ptr<IInterstitial>>& Interstitials() const { return m_interstitials; }
    const std::optional<CapacityData>& Interval() const { return m_interval; }

private:
    std::vector<std::shared_ptr<IInterstitial>> m_interstitials;
    std::optional<CapacityData> m_interval;
    bool m_hasInitialized = false;
};
