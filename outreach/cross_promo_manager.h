#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class CrossPromoBanner;
class CrossPromoPersister;
class CrossPromoPopup;
class GamePersisters;
class IOutreachSettings;
class ParentalGateway;

// A bar of the maker's other apps and a popup with one of them, drawn from the last feed saved.
// The feed is fetched at start and on scene changes, at most once per interval.
class CrossPromoManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(CrossPromoManager)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override;
    void StartSystem(RuvoEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void DownloadJson();
    void ShowBanner(int delay);
    void ShowPopup(int delay) { ShowPopup(delay, false); }
    void ShowPopup(int delay, bool isAnyScene);
    void SetAdsStatus(bool on) { m_isSystemAdsOn = on; }
    bool IsDownloading() const { return m_isDownloading; }
    bool IsImagesDownloadFailed() const { return m_isImagesDownloadFailed; }

    bool m_isActive = false;
    // Kept for the iOS build.
    std::string m_jsonUrlIOS;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    int m_loadJsonInterval = 0;
    platform::Ref<CrossPromoBanner> m_banner;
    platform::Ref<CrossPromoPopup> m_popup;
    std::vector<int> m_indexSceneBanner;
    std::vector<int> m_indexScenePopup;
    platform::Ref<ParentalGateway> m_parentalGateway;
    bool m_isSystemAdsOn = false;

private:
    platform::Routine LoadJson(std::string url);

    platform::Ref<IOutreachSettings> m_system;
    platform::Ref<GamePersisters> m_gamePersisters;
    platform::Ref<CrossPromoPersister> m_persister;
    int m_currentSceneIndex = 0;
    std::optional<std::string> m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = false;
    bool m_isDownloading = false;
    bool m_hideAdText = false;
};
