#pragma once
#include <string>

namespace platform {
class Fields;
}  // namespace platform

// Settings of the further ad networks, for builds that register their providers.
struct InterstitialAppLovinData {
    std::string m_unitId;  // the AppLovin SDK key
    int m_showOrder = 0;
    bool m_shouldLoad = false;
    const std::string& UnitId() const { return m_unitId; }
    void Describe(platform::Fields& f);
};

struct OrrinAdData {
    std::string m_gameIdIOS;
    std::string m_gameIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;
    const std::string& GameId() const { return m_gameIdAndroid; }
    void Describe(platform::Fields& f);
};

struct KidozData {
    std::string m_publisherId;
    std::string m_securityToken;
    bool m_shouldLoad = false;
    void Describe(platform::Fields& f);
};

struct InterstitialKidozData {
    int m_showOrder = 0;
    void Describe(platform::Fields& f);
};

struct RewardKidozData {
    int m_showOrder = 0;
    void Describe(platform::Fields& f);
};
