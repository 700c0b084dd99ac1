#pragma once
#include <memory>
#include <string>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"

class CTweenChainer;
class IOutreachSettings;
class ParentalGateway;
class RatePersister;
class SfxManager;

// Asks the child's grown-up to rate the app after enough play, until rating is ended for good.
// The count and the never-again flag are the rate persister's.
class RateGameManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(RateGameManager)

public:
    RateGameManager();
    ~RateGameManager() override;
    void Describe(platform::Fields& f) override;
    void InitSystem() override {}
    void StartSystem(RuvoEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    bool IsExceedCounter() const;
    bool IsStopShowRate() const;
    void AddCount();
    // Nothing when rating is ended, or when checkCounter is set and the count is short.
    void Show(bool checkCounter);
    void Hide();
    // Acts only once the button's "onpress" tween has run: "ok" and "no" end rating ("ok" opens
    // the store first); any other name just hides the prompt.
    void OnButtonPress(const std::string& buttonName);
    // The parental gate's action: the store page, without ending rating.
    void OnConfirmRateGame();

    const std::string& StoreUrl() const { return m_url; }

    platform::Ref<platform::Node> m_viewObj;
    platform::Ref<platform::Node> m_buttonClose;
    platform::Ref<platform::Node> m_buttonYes;
    platform::Ref<platform::Node> m_buttonNo;
    int m_showCounter = 5;
    bool m_checkCounterOnChangeScene = false;
    platform::Ref<ParentalGateway> m_parentalGateway;
    // Kept for the iOS build, which opens its own store.
    std::string m_rateGameUrlIOS;
    std::string m_rateGameUrlAndroid;
    std::string m_rateGameUrlAmazon;

private:
    std::unique_ptr<CTweenChainer> m_buttonPressTweener;
    std::unique_ptr<CTweenChainer> m_visibilityTweener;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<RatePersister> m_persister;
    platform::Ref<IOutreachSettings> m_system;
    std::string m_url;
};
