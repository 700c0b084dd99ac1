#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovChickenFoodPlace;
class ZovDoor;

struct ZovChickenFoodMachineSaveModel {
    int m_activeIndex = 0;
    void Describe(platform::Fields& f) { f.Field("m_activeIndex", m_activeIndex); }
};

// A feeder with several trays: a switch event raises the tray in use and lowers the one it
// names; while the door is shut no tray takes food.
class ZovChickenFoodMachine : public ZovSavedState<ZovChickenFoodMachineSaveModel>, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovChickenFoodMachine)

public:
    static constexpr float kMoveSpeed = 2.0f;  // a full move takes half a second
    static constexpr double kPause = 0.1;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void SwitchMode(int previous);
    void DoorCheck();
    int ActiveIndex() const { return m_activeIndex; }
    bool IsChanging() const { return m_changeModeRoutine.IsRunning(); }

    std::vector<BaseReceiverEv> m_eventReceiver;
    platform::Ref<ZovDoor> m_door;
    platform::Vector2 m_showPosition;
    platform::Vector2 m_hidePosition;
    std::vector<platform::Ref<ZovChickenFoodPlace>> m_foodPlaces;
    std::vector<std::string> m_switchEventId;

protected:
    ZovChickenFoodMachineSaveModel SaveState(ObjectData*, bool) override { return {m_activeIndex}; }
    void LoadState(const ZovChickenFoodMachineSaveModel& model) override;

private:
    platform::Routine PullUp(int index);
    platform::Routine PullDown(int index);
    ZovChickenFoodPlace* Tray(int index) const;
    // How far the tray has moved from the shown toward the hidden position, 0 to 1.
    float Progress(const ZovChickenFoodPlace* tray) const;
    void MoveTray(ZovChickenFoodPlace* tray, float t) const;

    int m_activeIndex = 0;
    platform::RoutineHandle m_changeModeRoutine;
};
