#pragma once
#include "app/zov_system.h"
#include "platform/core/object.h"

class BgmManager;
class GamePersisters;
class SfxManager;
class ZovPersister;

// The app's system: applies the saved volumes at start and picks the music after each scene load.
// The switches of the main menu change the live volumes only; a new run starts from the save.
class QllbyZovSystem : public ZovSystem {
    QLLBY_COMPONENT(QllbyZovSystem)

public:
    void Describe(platform::Fields& f) override;
    void StartSystem(RuvoEngine* engine) override;
    void OnChangeScene(int index) override;

    bool ShouldShowAds() const { return m_adsOn; }
    // Build index 0 is the main menu.
    bool IsInSceneMenu() const { return m_currentSceneIndex == 0; }
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    bool IsBGMOn() const;
    void SetIsBGMOn(bool on);
    int PrevSceneIndex() const { return m_prevSceneIndex; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }

    bool m_adsOn = false;
    int m_interstitialAdsFrequency = 3;

private:
    int m_prevSceneIndex = 0;
    int m_currentSceneIndex = 0;
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<GamePersisters> m_persisters;
    platform::Ref<ZovPersister> m_zovPersister;
};
