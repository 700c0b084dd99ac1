#pragma once

// An interstitial provider: lower Order is tried first.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual int Order() const = 0;
    // True when the provider has started showing an ad, false when it has none ready.
    virtual bool ShowInterstitial() = 0;
};
