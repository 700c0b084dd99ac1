#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "props/general/doors/door_data.h"

class SfxManager;
class ZovUnmoveCollider;

// The saved open state of every door, in door order.
struct ZovDoorSaveModel {
    std::vector<bool> m_isOpen;
    void Describe(platform::Fields& f) { f.Field("m_isOpen", m_isOpen); }
};

// The doors of one prop. A tap on a door's areas opens or shuts it with its sound and its "tw_open"
// or "tw_close" tween; machines drive a door through OpenDoor, CloseDoor and SetBusy. While a door
// is shut the places behind it, and the static colliders of what lies in them, take no dragged
// object. Each leaf announces "ev_<leaf>_open_start" ... "ev_<leaf>_close_done".
class ZovDoor : public ZovSavedState<ZovDoorSaveModel>,
                public IUpdateableComponent,
                public IUserInputTap,
                public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovDoor)

public:
    static constexpr const char* kLockedSfx = "door_locked";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    // Apply the state even when the door has it already: its sound and tween play again. An index
    // outside the door list is logged and ignored.
    void OpenDoor(int index);
    void CloseDoor(int index);
    // OpenDoor or CloseDoor by the flag; false for an index outside the door list.
    bool SetDoorOpen(int index, bool open);
    void SetBusy(bool busy) { m_isBusy = busy; }
    bool IsBusy() const { return m_isBusy; }

    bool m_isControlledViaOtherScript = false;
    std::vector<DoorData> m_doorDatas;
    std::string m_openSfx;
    std::string m_closeSfx;
    std::vector<std::shared_ptr<CTweenChainer>> m_allTweeners;

protected:
    ZovDoorSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovDoorSaveModel& model) override;

private:
    void SetDoorState(DoorData& door);
    void SetDoorCovering(DoorData& door);
    void Cover(ZovUnmoveCollider* collider, bool open);
    static void SetDoorTapAreaActivation(DoorData& door);
    void SetAnimation(DoorData& door, bool isFastForward);
    void SendEvents(const DoorData& door, const std::string& state, const char* phase);

    bool m_isBusy = false;
    platform::Ref<SfxManager> m_sfxManager;
    // Leaf sets already reported for a missing tween id, so that each is logged once.
    std::set<std::string> m_reportedMissing;
};
