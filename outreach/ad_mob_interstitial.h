#pragma once
#include <memory>
#include <string>

#include "outreach/admob_data.h"
#include "outreach/i_interstitial.h"

namespace platform {
class InterstitialAd;
}  // namespace platform

// The AdMob interstitial provider: keeps one ad loaded, asking for the next after a failed
// show attempt or a closed ad. Every request carries the record's child-directed flag.
class AdMobInterstitial : public IInterstitial, public std::enable_shared_from_this<AdMobInterstitial> {
public:
    // Starts loading the first ad.
    static std::shared_ptr<AdMobInterstitial> Create(const InterstitialAdmobData& data);

    int Order() const override { return m_order; }
    bool ShowInterstitial() override;

    const std::string& UnitId() const { return m_unitId; }
    bool IsTagChild() const { return m_setTagChild; }
    const platform::InterstitialAd* Held() const { return m_interstitial.get(); }

private:
    explicit AdMobInterstitial(const InterstitialAdmobData& data);
    void Reload();

    std::string m_unitId;
    std::shared_ptr<platform::InterstitialAd> m_interstitial;
    int m_order = 0;
    bool m_setTagChild = false;
};
