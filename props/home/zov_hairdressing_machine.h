/*
 * Declares the machine, its saved form and its tuning fields. What is saved is the pair that
 * determines the icon on show, the set and the index; the seated character and the busy flag are
 * runtime state only. Collider events keep track of who sits in the chair, and taps act on that
 * character. Icons are numbered, so the folder and total of each set have to agree with the
 * sprites available.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class SfxManager;
class ZovCharacter;
class ZovTapArea;

// The set is stored as an int, where 1 means adult; when loading, any other value selects the kid
// set.
struct ZovHairdressingMachineSaveModel {
    int m_isAdult = 1;
    int m_currentHairIndexSelected = 1;
    void Describe(platform::Fields& f);
};

// A salon chair with a hood: the buttons choose a style from the adult or kid set (by who sits
// in the chair), and the hood comes down to give the seated character that hair.
class ZovHairdressingMachine : public ZovSavedState<ZovHairdressingMachineSaveModel>,
                               public IUpdateableComponent,
                               public IPlaceColliderTrigger,
                               public IUserInputTap,
                               public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovHairdressingMachine)

public:
    static constexpr float kPressDelay = 1.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override { m_currentCharacter = nullptr; }
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    int SelectedHairIndex() const { return m_currentHairIndexSelected; }
    // Accepts out-of-range values and wraps them, then redraws the icon.
    void SetSelectedHairIndex(int value);
    void RenderHairDisplay();
    void RenderHairFront(const std::string& path);
    // Does nothing while a run is under way or when nobody is seated.
    void ChangeCharacterHair();
    ZovCharacter* CurrentCharacter() const { return m_currentCharacter.Get(); }
    bool IsBusy() const { return m_isBusy; }
    bool IsAdultSet() const { return m_isAdult; }

    // Lowest index that paging back can reach, and the one chosen at init or when the set changes.
    int m_defaultAssetIndex = 1;
    std::string m_adultHairIconAssetFolder;
    std::string m_kidHairIconAssetFolder;
    // Highest icon number in each set, inclusive; paging past it wraps to 1.
    int m_adultHairTotalIconAsset = 1;
    int m_kidHairTotalIconAsset = 1;
    platform::Ref<platform::SpriteRenderer> m_hairFrontSprite;
    platform::Ref<ZovTapArea> m_prevButton;
    platform::Ref<ZovTapArea> m_nextButton;
    // Any of these areas starts the hood; they are tested after the previous and next buttons.
    std::vector<platform::Ref<ZovTapArea>> m_machineButtons;
    // Names of tweens that must already exist on the owner, since the code only plays them and
    // never builds them. The down and up tweens also drive the sequence through their callbacks.
    std::string m_tweenMachineDown = "tw_down";
    std::string m_tweenMachineUp = "tw_up";
    std::string m_tweenMachineReset = "tw_reset";

protected:
    ZovHairdressingMachineSaveModel SaveState(ObjectData*, bool) override {
        return {m_isAdult ? 1 : 0, m_currentHairIndexSelected};
    }
    void LoadState(const ZovHairdressingMachineSaveModel& model) override;

private:
    void OnMachineDown();
    static bool Is(const platform::Ref<ZovTapArea>& area, const platform::Collider2D* col);

    // Null while the chair is empty. It is set when the game starts or an item is submitted, and
    // cleared when an item is removed.
    platform::Ref<ZovCharacter> m_currentCharacter;
    // Set when the hood starts down and cleared once it is back up; taps are ignored in between.
    bool m_isBusy = false;
    bool m_isAdult = true;
    int m_currentHairIndexSelected = 1;
    platform::Ref<SfxManager> m_sfxManager;
};
