/*
 * Maps the ad unit structs to named fields for the platform's field visitor. The interstitial and
 * rewarded types share one template, while the banner, which has neither order nor load flag,
 * lists its own three fields.
 */
#include "outreach/admob_data.h"

#include "platform/data/fields.h"

namespace {
// Works for a type that has these five members; a field added to just one of the structs needs its
// own line in that struct's Describe.
template <class T>
void DescribeLoadable(platform::Fields& f, T& d) {
    f.Field("m_unitIdIOS", d.m_unitIdIOS);
    f.Field("m_unitIdAndroid", d.m_unitIdAndroid);
    f.Field("m_showOrder", d.m_showOrder);
    f.Field("m_shouldLoad", d.m_shouldLoad);
    f.Field("m_setTagChild", d.m_setTagChild);
}
}  // namespace

void BannerAdmobData::Describe(platform::Fields& f) {
    f.Field("m_unitIdIOS", m_unitIdIOS);
    f.Field("m_unitIdAndroid", m_unitIdAndroid);
    f.Field("m_setTagChild", m_setTagChild);
}
void InterstitialAdmobData::Describe(platform::Fields& f) { DescribeLoadable(f, *this); }
void RewardAdmobData::Describe(platform::Fields& f) { DescribeLoadable(f, *this); }
