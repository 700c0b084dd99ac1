/*
 * Runs a control panel on which finishing every task unlocks a plane's take-off. OnTap starts the
 * task belonging to the pressed button; OnTaskDoneCheck then has CheckAllDone refresh the lamps
 * and m_allTaskDone, and shows the ready state once all are done. TakeOff reads that stored flag
 * and does not ask the tasks again. A second flag, m_planeIsFlying, blocks the take-off button
 * until the plane reports back.
 */
#include "props/rides/zov_tower_control.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_airplane.h"

QLLBY_REGISTER_COMPONENT(ZovTowerControl);

void TowerTask::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_tapButton, m_simpleTask, m_indicator); }

ZovTowerControl::ZovTowerControl() = default;
ZovTowerControl::~ZovTowerControl() = default;

void ZovTowerControl::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_airplane, m_tasks, m_takeOffButton, m_unready, m_ready, m_buttonSfx);
}

void ZovTowerControl::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(node(), true);
    RegisterWithTasks(m_tasks, "ZovTowerControl");
}

void ZovTowerControl::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ZovTowerControl::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D) return;
    for (TowerTask& entry : m_tasks) {
        ZovTapArea* button = entry.m_tapButton.Get();
        if (!button || button->Collider2D() != pressedCol2D) continue;
        ZovSimpleTask* task = entry.m_simpleTask.Get();
        // Returns and does not go on searching: the press belonged to this button, and a finished
        // or busy task stays silent.
        if (!task || task->IsDone() || task->IsBusy()) return;
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSfx);
        task->OnStartTask();
        return;
    }
    ZovTapArea* takeOff = m_takeOffButton.Get();
    // Reached when no task button matched. Whether the tasks are done is left to TakeOff.
    if (takeOff && takeOff->Collider2D() == pressedCol2D && !m_planeIsFlying) TakeOff();
}

void ZovTowerControl::CheckAllDone(const std::function<void()>& onDone) {
    // Starting from true means an empty list counts as done, while an entry without a task counts
    // as not done. The loop never stops early, because each lamp needs its state: with two of
    // three tasks done, two lamps light and the result is false.
    bool all = true;
    for (TowerTask& entry : m_tasks) {
        ZovSimpleTask* task = entry.m_simpleTask.Get();
        const bool done = task && task->IsDone();
        if (!done) all = false;
        platform::Node* lamp = entry.m_indicator.Get();
        if (!lamp) continue;
        // Sounds when a lamp goes from dark to lit, so repeated checks stay quiet.
        if (done && !lamp->activeSelf())
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kLampSfx);
        lamp->SetActive(done);
    }
    // Stored before the callback, which can therefore rely on the new value.
    m_allTaskDone = all;
    if (onDone) onDone();
}

void ZovTowerControl::OnTaskDoneCheck(ISimpleTask*) {
    CheckAllDone({});
    if (!m_allTaskDone) return;
    if (platform::Node* unready = m_unready.Get()) unready->SetActive(false);
    if (platform::Node* ready = m_ready.Get()) ready->SetActive(true);
    if (m_tweener) m_tweener->PlayExistingTween("tw_indicatorshow");
}

void ZovTowerControl::TakeOff() {
    if (!m_allTaskDone) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSfx);
    if (m_tweener) {
        // The show tween is stopped first so that it does not run against the hide tween.
        m_tweener->StopTween("tw_indicatorshow");
        m_tweener->PlayExistingTween("tw_indicatorhide");
    }
    ZovAirplane* plane = m_airplane.Get();
    // Without a plane the button still sounds and the indicator hides, but the flying flag stays
    // false.
    if (!plane) return;
    // Set before the call, so a callback that came at once would still leave it false.
    m_planeIsFlying = true;
    plane->TakingOff([this] { m_planeIsFlying = false; });
}

// Touches the tasks alone; lamps and m_allTaskDone are worked out in CheckAllDone.
void ZovTowerControl::ResetAllTasks() {
    for (TowerTask& entry : m_tasks)
        if (ZovSimpleTask* task = entry.m_simpleTask.Get()) task->OnResetTask();
}
