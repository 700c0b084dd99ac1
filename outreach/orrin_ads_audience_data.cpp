/*
 * Translates the configured audience into the ad service's privacy metadata. Family gives the mode
 * "app" and Mixed gives "mixed", both with non-behavioral ads; NonFamily or an Amazon build sets
 * nothing.
 */
#include "outreach/orrin_ads_audience_data.h"

#include "platform/ads/orrin_ads.h"
#include "platform/data/fields.h"

void OrrinAdsAudienceData::Describe(platform::Fields& f) { f.Field("m_audienceTarget", m_audienceTarget); }

void OrrinAdsAudienceData::Init(bool isAmazon) const {
    if (isAmazon || m_audienceTarget == OrrinAdsAudienceTarget::NonFamily) return;
    platform::OrrinAds& ads = platform::OrrinAds::Instance();
    ads.SetMetaData("privacy", "mode", m_audienceTarget == OrrinAdsAudienceTarget::Family ? "app" : "mixed");
    ads.SetMetaData("user", "nonbehavioral", "true");
}
