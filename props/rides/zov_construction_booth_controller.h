/*
 * Keeps the booth's task list together with the state that lasts between taps: the selected entry,
 * whether the barrier counts as open and who asked for it last. A vehicle passes itself to
 * OpenBarrier and again to CloseBarrier, since that is how the booth tells whether it may lower
 * the barrier.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/tasks/simple_task_controller_base.h"
#include "props/general/tasks/zov_simple_task.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;
class ZovTapArea;

// One vehicle the booth can send, with the picture its screen shows while it is selected.
struct BoothTasks {
    std::shared_ptr<platform::Sprite> m_screenSprite;
    // May be null: the entry can still be selected and shows its picture, but the launch button
    // does nothing for it.
    platform::Ref<ZovSimpleTask> m_simpleTask;
    void Describe(platform::Fields& f);
};

// The building site's control booth: its screen steps through the vehicles, its launch button
// sends the selected one, and it raises and lowers the barrier the vehicles pass.
class ZovConstructionBoothController : public ZovComponentActive,
                                       public SimpleTaskControllerBase,
                                       public IUpdateableComponent,
                                       public IUserInputTap {
    QLLBY_COMPONENT(ZovConstructionBoothController)

public:
    // These tweens are looked up by name on the booth's tweener, so the names must match those in
    // its data.
    static constexpr const char* kEnable = "tw_enable";
    static constexpr const char* kDisable = "tw_disable";
    static constexpr const char* kBarrierOpen = "tw_barrier_open";
    static constexpr const char* kBarrierClose = "tw_barrier_close";
    static constexpr const char* kBarrierSfx = "enter_car";
    static constexpr float kBarrierSfxDelay = 1.0f;

    ZovConstructionBoothController();
    ~ZovConstructionBoothController() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void SetSelectedTask(int index);
    void PlayButtonIdle();
    void StopButtonIdle();
    // The callback may be empty. It runs at once if the barrier counts as open, and is otherwise
    // handed to the opening tween.
    void OpenBarrier(ZovSimpleTask* opener, std::function<void()> callback);
    void CloseBarrier(ZovSimpleTask* opener);

    void OnTaskDoneCheck(ISimpleTask* task) override;
    // The booth keeps no goal: onDone runs at once.
    void CheckAllDone(const std::function<void()>& onDone);

    int SelectedTaskIndex() const { return m_selectedTaskIndex; }
    bool BarrierIsOpen() const { return m_barrierIsOpen; }
    // Null before InitComponent; the booth keeps ownership.
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    std::vector<BoothTasks> m_tasks;
    platform::Ref<platform::SpriteRenderer> m_ledScreen;
    platform::Ref<ZovTapArea> m_screenButton;
    platform::Ref<ZovTapArea> m_launchTaskButton;
    std::string m_buttonSfx;
    std::string m_screenButtonSfx;

private:
    ZovSimpleTask* SelectedTask() const;

    // Stays 0 for an empty list too, so it must be checked against the size before use.
    int m_selectedTaskIndex = 0;
    // True from the start of the opening tween to the end of the closing one.
    bool m_barrierIsOpen = false;
    // Not cleared when the barrier closes; the next OpenBarrier replaces it.
    platform::Ref<ZovSimpleTask> m_barrierOpener;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
};
