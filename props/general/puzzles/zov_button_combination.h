#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;
class ZovButtonLight;
class ZovCombinationReader;

// A row of light-up buttons pressed in order: button k (from 1) enters the digit k, so a row
// holds at most nine. A wrong digit or the whole code ends the entry: the reader is told, and
// after a pause every button goes dark and the code can be entered again.
class ZovButtonCombination : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovButtonCombination)

public:
    static constexpr float kCheckingCooldown = 0.8f;
    static constexpr const char* kRightDigitSfx = "button_cling";
    static constexpr const char* kWrongSfx = "wrong";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnTurned(ZovButtonLight* button);
    const std::string& CurrentCombination() const { return m_currentCombination; }
    float CheckingCooldown() const { return m_checkingCooldown; }

    platform::Ref<ZovCombinationReader> m_reader;
    std::vector<platform::Ref<ZovButtonLight>> m_buttons;
    std::string m_combinationCode = "1234";
    bool m_allowDuplicate = false;

private:
    void SetButtonsActive(bool active);

    platform::Ref<SfxManager> m_sfxManager;
    std::string m_currentCombination;
    float m_checkingCooldown = 0;
};
