/*
 * Switches burners by tap and passes their state to the cookware on them. Burner i is
 * m_switchButtons[i], and its cookware is m_availableCookwares[i], so both lists must keep the
 * same order and length. InitComponent builds the second list from the first, AddCookwares and
 * RemoveCookwares change single entries, and OnTap reads both. Loading sets flags and knobs;
 * SetCanCook is called from InitComponent and OnTap.
 */
#include "props/food/zov_stove.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/food/zov_cookware.h"

QLLBY_REGISTER_COMPONENT(ZovStove);

void ZovStove::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_switchButtons, m_tapSound);
}

void ZovStove::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_availableCookwares.clear();
    for (const SwitchButton& button : m_switchButtons) {
        ZovUnmoveColliderPart* place = button.m_targetPlaceCollider.Get();
        ZovCookware* cookware = place ? place->node()->GetComponentInChildren<ZovCookware>() : nullptr;
        if (cookware) cookware->SetCanCook(button.m_isOn);
        // An empty burner gets a null entry too; skipping it would shift the cookware of the
        // burners after it.
        m_availableCookwares.emplace_back(cookware);
    }
}

void ZovStove::UpdateComponent(float dt) { m_knob.Update(dt); }

// Points into m_switchButtons, so it must not be kept across a change to that list. Null when the
// place belongs to no burner.
SwitchButton* ZovStove::GetSwitchButton(const ZovUnmoveColliderPart* part) {
    const int index = GetStoveIndex(part);
    return index < 0 ? nullptr : &m_switchButtons[static_cast<size_t>(index)];
}

int ZovStove::GetStoveIndex(const ZovUnmoveColliderPart* part) const {
    if (!part) return -1;
    for (size_t i = 0; i < m_switchButtons.size(); ++i)
        if (m_switchButtons[i].m_targetPlaceCollider.Get() == part) return static_cast<int>(i);
    return -1;
}

// Indexes outside the list are ignored, so the -1 from GetStoveIndex can be passed straight in.
// RemoveCookwares does the same.
void ZovStove::AddCookwares(int index, ZovCookware* cookware) {
    if (index >= 0 && index < static_cast<int>(m_availableCookwares.size()))
        m_availableCookwares[static_cast<size_t>(index)] = cookware;
}

void ZovStove::RemoveCookwares(int index) {
    if (index >= 0 && index < static_cast<int>(m_availableCookwares.size()))
        m_availableCookwares[static_cast<size_t>(index)] = nullptr;
}

void ZovStove::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D) return;
    int index = -1;
    for (size_t i = 0; i < m_switchButtons.size() && index < 0; ++i)
        if (ZovTapArea* knob = m_switchButtons[i].m_switchButton.Get(); knob && knob->Collider2D() == pressedCol2D)
            index = static_cast<int>(i);
    // The second check covers a tap before InitComponent has filled the cookware list.
    if (index < 0 || index >= static_cast<int>(m_availableCookwares.size())) return;
    SwitchButton& button = m_switchButtons[static_cast<size_t>(index)];
    SfxManager* sfx = m_sfxManager.Get();
    if (sfx) sfx->PlaySound(m_tapSound);
    // Toggled before the rest, because the fire sound, the knob and the cookware all follow the
    // new state.
    button.ToggleOnOff();
    if (button.m_isOn && sfx) sfx->PlaySound(kFireStartSfx);
    if (ZovTapArea* knob = button.m_switchButton.Get()) {
        platform::Node* n = knob->node();
        // Switched off, the knob turns back from fully on whatever angle a running turn left.
        if (!button.m_isOn) TransformExt::SetLocalRotation(n, KnobTurn::kOn);
        m_knob.Start(n, button.m_isOn ? KnobTurn::kOn : KnobTurn::kOff);
    }
    // A burner can be switched with nothing on it; its state then stays in the button alone.
    if (ZovCookware* cookware = m_availableCookwares[static_cast<size_t>(index)].Get())
        cookware->SetCanCook(button.m_isOn);
}

ZovStoveSaveModel ZovStove::SaveState(ObjectData*, bool) {
    ZovStoveSaveModel model;
    // One entry for each burner in list order: on, off, on is saved as 1, 0, 1.
    for (const SwitchButton& button : m_switchButtons) model.m_switchButtonsState.push_back(button.m_isOn ? 1 : 0);
    return model;
}

void ZovStove::LoadState(const ZovStoveSaveModel& model) {
    // A burner the save does not know (a stove that gained one) reads as off; extra entries are
    // ignored.
    for (size_t i = 0; i < m_switchButtons.size(); ++i) {
        SwitchButton& button = m_switchButtons[i];
        button.m_isOn = i < model.m_switchButtonsState.size() && model.m_switchButtonsState[i] == 1;
        // The knob is set to its end angle at once, without a turn.
        if (ZovTapArea* knob = button.m_switchButton.Get())
            TransformExt::SetLocalRotation(knob->node(), button.m_isOn ? KnobTurn::kOn : KnobTurn::kOff);
    }
}
