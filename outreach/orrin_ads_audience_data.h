#pragma once

namespace platform {
class Fields;
}  // namespace platform

enum class OrrinAdsAudienceTarget { Family = 0, Mixed = 1, NonFamily = 2 };

// The audience the engine vendor's ad service is told about.
struct OrrinAdsAudienceData {
    OrrinAdsAudienceTarget m_audienceTarget = OrrinAdsAudienceTarget::Family;
    // Sets the service's privacy metadata; nothing in a build for the alternative store.
    void Init(bool isAmazon) const;
    void Describe(platform::Fields& f);
};
