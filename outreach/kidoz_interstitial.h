#pragma once
#include <memory>

#include "outreach/i_interstitial.h"

// The Kidoz interstitial provider (for builds that choose that network).
class KidozInterstitial : public IInterstitial {
public:
    explicit KidozInterstitial(int order);
    int Order() const override { return m_order; }
    bool ShowInterstitial() override;

private:
    int m_order;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
