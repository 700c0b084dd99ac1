#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/i_system.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class BannerCrossPromoPersister;
class BannerCrossPromoView;
class GamePersisters;
class IOutreachSettings;

// A one-icon strip promoting the maker's other apps, drawn from the last feed saved. The feed is
// fetched at start and on scene changes (at most once per interval); the strip steps to the next
// app on each scene change, or on a timer.
class BannerCrossPromoManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(BannerCrossPromoManager)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override;
    void StartSystem(RuvoEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void DownloadJson();
    // True when the strip is (or will be, after `delay` seconds) shown.
    bool ShowBanner(int delay);
    void SetAdsStatus(bool on) { m_isSystemAdsOn = on; }
    // Before StartSystem has chosen an address, only the flag counts.
    bool IsActive() const;
    bool IsShowing() const;
    void Hide();
    void OnIconPress() {}
    bool IsDownloading() const { return m_isDownloading; }
    bool IsImagesDownloadFailed() const { return m_isImagesDownloadFailed; }

    bool m_isActive = false;
    bool m_onScreenTop = false;
    float m_scale = 0;
    // Kept for the iOS build.
    std::string m_jsonUrlIOS;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    int m_loadJsonInterval = 0;
    bool m_changeBannerBasedOnInterval = false;
    int m_bannerChangeInterval = 0;
    platform::Ref<BannerCrossPromoView> m_bannerView;
    std::vector<int> m_hideIndexSceneBanner;
    bool m_isSystemAdsOn = false;

private:
    void ResetRotationTimer();
    platform::Routine LoadJson(std::string url);

    platform::Ref<GamePersisters> m_gamePersisters;
    platform::Ref<BannerCrossPromoPersister> m_persister;
    platform::Ref<IOutreachSettings> m_system;
    std::optional<Timer> m_changeBannerTimer;
    int m_currentSceneIndex = 0;
    std::optional<std::string> m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = false;
    bool m_isDownloading = false;
};
