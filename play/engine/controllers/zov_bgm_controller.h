#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_radio_music_controller.h"

class BgmManager;
class ZovGameController;
class IRadio;

// Steps the background music through its tracks on every radio tap, then off, then from the
// first track again; every radio of the scene shows the on or off look together.
class ZovBGMController : public platform::Object, public IComponentController, public IRadioMusicController {
public:
    ZovBGMController(ZovGameController* controller, BgmManager* bgmManager);

    void RetainComponent(IComponent* component) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override;
    void OnExitGame() override {}

    bool Transition() const override { return m_transition; }
    bool OnTap() override;

    int CurrentBGM() const { return m_currentBGM; }

private:
    bool m_transition = false;
    std::vector<platform::Ref<IRadio>> m_radio;
    platform::Ref<BgmManager> m_bgmManager;
    int m_currentBGM = -1;
};
