/*
 * Binds the members of each network's record to the keys Fields knows them by, one Field call per
 * value. The keys repeat the member names, and changing one cuts the record off from settings
 * written under the old key.
 */
#include "outreach/ad_network_data.h"

#include "platform/data/fields.h"

void InterstitialAppLovinData::Describe(platform::Fields& f) {
    f.Field("m_unitId", m_unitId);
    f.Field("m_showOrder", m_showOrder);
    f.Field("m_shouldLoad", m_shouldLoad);
}

void OrrinAdData::Describe(platform::Fields& f) {
    f.Field("m_gameIdIOS", m_gameIdIOS);
    f.Field("m_gameIdAndroid", m_gameIdAndroid);
    f.Field("m_showOrder", m_showOrder);
    f.Field("m_shouldLoad", m_shouldLoad);
}

void KidozData::Describe(platform::Fields& f) {
    f.Field("m_publisherId", m_publisherId);
    f.Field("m_securityToken", m_securityToken);
    f.Field("m_shouldLoad", m_shouldLoad);
}

void InterstitialKidozData::Describe(platform::Fields& f) { f.Field("m_showOrder", m_showOrder); }
void RewardKidozData::Describe(platform::Fields& f) { f.Field("m_showOrder", m_showOrder); }
