#pragma once
#include <string>

namespace platform {
class Fields;
}  // namespace platform

// AdMob ad units, authored on the app system. Only the Android ids are read.
struct BannerAdmobData {
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    bool m_setTagChild = false;
    const std::string& UnitId() const { return m_unitIdAndroid; }
    void Describe(platform::Fields& f);
};

struct InterstitialAdmobData {
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;  // register this provider
    bool m_setTagChild = false;
    const std::string& UnitId() const { return m_unitIdAndroid; }
    void Describe(platform::Fields& f);
};

struct RewardAdmobData {
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;
    bool m_setTagChild = false;
    const std::string& UnitId() const { return m_unitIdAndroid; }
    void Describe(platform::Fields& f);
};
