#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/tasks/simple_task_controller_base.h"
#include "props/general/tasks/zov_simple_task.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;
class ZovAirplane;
class ZovTapArea;

// One service of the tower: its button, its task and the lamp lit while the task is done.
struct TowerTask {
    platform::Ref<ZovTapArea> m_tapButton;
    platform::Ref<ZovSimpleTask> m_simpleTask;
    platform::Ref<platform::Node> m_indicator;
    void Describe(platform::Fields& f);
};

// The airport tower: a button per service sends its vehicle, a lamp per service lights once it
// is done, and when all are done the take-off button sends the plane out and back.
class ZovTowerControl : public ZovComponentActive,
                        public SimpleTaskControllerBase,
                        public IUpdateableComponent,
                        public IUserInputTap {
    QLLBY_COMPONENT(ZovTowerControl)

public:
    static constexpr const char* kLampSfx = "cling";

    ZovTowerControl();
    ~ZovTowerControl() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void TakeOff();
    void CheckAllDone(const std::function<void()>& onDone);
    void ResetAllTasks();

    void OnTaskDoneCheck(ISimpleTask* task) override;

    bool PlaneIsFlying() const { return m_planeIsFlying; }
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Ref<ZovAirplane> m_airplane;
    std::vector<TowerTask> m_tasks;
    platform::Ref<ZovTapArea> m_takeOffButton;
    platform::Ref<platform::Node> m_unready;
    platform::Ref<platform::Node> m_ready;
    SfxData m_buttonSfx{"button"};

private:
    bool m_planeIsFlying = false;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
};
