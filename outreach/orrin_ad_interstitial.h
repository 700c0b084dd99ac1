/*
 * Declares a provider that is both an interstitial source for the caller and the listener of the
 * ad service. The service's callbacks maintain m_ready, which decides whether ShowInterstitial can
 * show. Instances come from Create, since the service is given weak references to a shared object.
 */
#pragma once
#include <memory>
#include <string>

#include "outreach/ad_network_data.h"
#include "outreach/i_interstitial.h"
#include "platform/ads/i_orrin_ads_listener.h"

// The interstitial provider of the engine vendor's ad service, placement "video".
class OrrinAdInterstitial : public IInterstitial,
                            public platform::IOrrinAdsListener,
                            public std::enable_shared_from_this<OrrinAdInterstitial> {
public:
    static constexpr const char* kPlacement = "video";
    static std::shared_ptr<OrrinAdInterstitial> Create(const OrrinAdData& data);

    int Order() const override { return m_order; }
    bool ShowInterstitial() override;
    bool IsReady() const { return m_ready; }

    // The first load has to wait for initialization, so it starts from this callback.
    void OnInitializationComplete() override { Load(); }
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string&) override {}
    // Nothing to do at the end of an ad, as the reload was already requested when showing started.
    void OnShowComplete(const std::string&, platform::OrrinAdsShowCompletionState) override {}
    void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) override;

private:
    // Private so that objects are made through Create and weak_from_this has an owner to refer to.
    explicit OrrinAdInterstitial(int order) : m_order(order) {}
    void Load();

    // True from a load of kPlacement until showing starts or fails; Load is skipped while it is
    // set.
    bool m_ready = false;
    int m_order;
};
