/*
 * Declares a stove driven by taps and per-frame updates, whose switches are saved as a list of 0/1
 * values. Collider parts are turned into a switch or an index, and cookware is added and removed
 * by index. One knob animation serves the whole stove, so IsTurning answers for the stove and not
 * for a single switch.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/food/switch_button.h"
#include "props/food/knob_turn.h"

class SfxManager;
class ZovCookware;

// One entry per switch in switch order, 1 on and 0 off.
struct ZovStoveSaveModel {
    std::vector<int> m_switchButtonsState;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_switchButtonsState); }
};

// Burners switched by knobs: a burner that is on heats the cookware standing in its place.
class ZovStove : public ZovSavedState<ZovStoveSaveModel>, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovStove)

public:
    static constexpr const char* kFireStartSfx = "fire_start";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    SwitchButton* GetSwitchButton(const ZovUnmoveColliderPart* part);
    int GetStoveIndex(const ZovUnmoveColliderPart* part) const;
    void AddCookwares(int index, ZovCookware* cookware);
    void RemoveCookwares(int index);
    // Hands out the live list, not a copy. Its entries are Refs, so test each one before use.
    const std::vector<platform::Ref<ZovCookware>>& AvailableCookwares() const { return m_availableCookwares; }
    bool IsTurning() const { return m_knob.IsRunning(); }

    // The order is part of the save format: a saved {1, 0} means the first switch is on and the
    // second off, so reordering the list changes what existing saves mean.
    std::vector<SwitchButton> m_switchButtons;
    SfxData m_tapSound{"button", ""};

protected:
    ZovStoveSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovStoveSaveModel& model) override;

private:
    platform::Ref<SfxManager> m_sfxManager;
    std::vector<platform::Ref<ZovCookware>> m_availableCookwares;
    KnobTurn m_knob;
};
