/*
 * Turns presses of a row of buttons into a digit string and compares it with the code after each
 * press. Game start darkens the buttons and subscribes to their OnTurned. Each press then adds a
 * digit, and a finished entry goes to the reader and starts a cooldown. UpdateComponent runs that
 * cooldown down and makes the row ready again.
 */
#include "props/general/puzzles/zov_button_combination.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/general/puzzles/zov_button_light.h"
#include "props/general/puzzles/zov_combination_reader.h"

QLLBY_REGISTER_COMPONENT(ZovButtonCombination);

void ZovButtonCombination::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_reader, m_buttons, m_combinationCode, m_allowDuplicate);
}

void ZovButtonCombination::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovButtonCombination::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // The handler holds a Ref instead of a bare this, and looks it up on each call.
    const platform::Ref<ZovButtonCombination> self(this);
    for (const auto& b : m_buttons) {
        ZovButtonLight* button = b.Get();
        if (!button) continue;
        button->SetOn(false, false, false);
        button->OnTurned.Subscribe([self](ZovButtonLight* turned) {
            if (ZovButtonCombination* combination = self.Get()) combination->OnTurned(turned);
        });
    }
}

void ZovButtonCombination::SetButtonsActive(bool active) {
    for (const auto& b : m_buttons)
        if (ZovButtonLight* button = b.Get()) button->SetIsActive(active);
}

void ZovButtonCombination::OnTurned(ZovButtonLight* button) {
    // The end of a switch-off fade comes here too, and is not a press.
    if (m_checkingCooldown > 0 || !button || !button->IsOn()) return;
    size_t position = 0;
    while (position < m_buttons.size() && m_buttons[position].Get() != button) ++position;
    if (position == m_buttons.size()) return;
    // With duplicates allowed the button goes dark and stays tappable; otherwise it stays lit and
    // inactive until the reset, so its digit can be entered once per try.
    if (m_allowDuplicate)
        button->SetOn(false, true, true);
    else
        button->SetIsActive(false);
    m_currentCombination += std::to_string(position + 1);
    SfxManager* sfx = m_sfxManager.Get();
    // With code "1234", the entries "1", "12" and "123" are right but shorter, so the method
    // returns to wait; "1234" is reported as true, while "13" fails at once and is reported as
    // false.
    const bool right = m_combinationCode.starts_with(m_currentCombination);
    if (right) {
        if (sfx) sfx->PlaySound(kRightDigitSfx);
        if (m_currentCombination.size() < m_combinationCode.size()) return;
    } else if (sfx) {
        sfx->PlaySound(kWrongSfx);
    }
    m_checkingCooldown = kCheckingCooldown;
    if (ZovCombinationReader* reader = m_reader.Get()) reader->ReadCombination(right);
    SetButtonsActive(false);
}

void ZovButtonCombination::UpdateComponent(float dt) {
    if (m_checkingCooldown <= 0) return;
    m_checkingCooldown -= dt;
    if (m_checkingCooldown > 0) return;
    for (const auto& b : m_buttons) {
        ZovButtonLight* button = b.Get();
        if (!button) continue;
        // Buttons already switched off are skipped, so their sound does not play twice. The
        // OnTurned that follows this fade finds the button off and enters no digit.
        if (button->IsOn()) button->SetOn(false, true, true);
        button->SetIsActive(true);
    }
    m_currentCombination.clear();
}
