/*
 * Turns taps on two areas into choosing a vehicle and sending it, and works a barrier on the
 * vehicles' behalf. The selected index decides both the screen picture and whether the launch
 * button plays its idle tween, which invites a press only while the selected task is free. A task
 * that reports back can start that idle again. The booth has its own tweener, so its update must
 * keep feeding it the frame time.
 */
#include "props/rides/zov_construction_booth_controller.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovConstructionBoothController);

void BoothTasks::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_screenSprite, m_simpleTask); }

ZovConstructionBoothController::ZovConstructionBoothController() = default;
ZovConstructionBoothController::~ZovConstructionBoothController() = default;

void ZovConstructionBoothController::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tasks, m_ledScreen, m_screenButton, m_launchTaskButton, m_buttonSfx, m_screenButtonSfx);
}

void ZovConstructionBoothController::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(node(), true);
    RegisterWithTasks(m_tasks, "ZovConstructionBoothController");
    // Has to come after the tweener is built, because selecting a task plays a button tween
    // straight away.
    if (!m_tasks.empty()) SetSelectedTask(0);
}

void ZovConstructionBoothController::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

// Returns null for an index outside the list as well as for an entry without a vehicle, so callers
// have one test to make.
ZovSimpleTask* ZovConstructionBoothController::SelectedTask() const {
    if (m_selectedTaskIndex < 0 || m_selectedTaskIndex >= static_cast<int>(m_tasks.size())) return nullptr;
    return m_tasks[m_selectedTaskIndex].m_simpleTask.Get();
}

void ZovConstructionBoothController::SetSelectedTask(int index) {
    // An index out of range leaves the present selection and picture alone.
    if (index < 0 || index >= static_cast<int>(m_tasks.size())) return;
    m_selectedTaskIndex = index;
    ZovSimpleTask* task = SelectedTask();
    // An entry without a vehicle has nothing to invite a press for.
    if (!task || task->IsBusy())
        StopButtonIdle();
    else
        PlayButtonIdle();
    if (platform::SpriteRenderer* screen = m_ledScreen.Get()) screen->SetSprite(m_tasks[index].m_screenSprite);
}

void ZovConstructionBoothController::PlayButtonIdle() {
    if (m_tweener) m_tweener->PlayExistingTween(kEnable);
}

void ZovConstructionBoothController::StopButtonIdle() {
    if (!m_tweener) return;
    m_tweener->StopTween(kEnable);
    m_tweener->PlayExistingTween(kDisable);
}

void ZovConstructionBoothController::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D || m_tasks.empty()) return;
    ZovTapArea* launch = m_launchTaskButton.Get();
    ZovTapArea* screen = m_screenButton.Get();
    if (launch && launch->Collider2D() == pressedCol2D) {
        StopButtonIdle();
        ZovSimpleTask* task = SelectedTask();
        if (!task || task->IsBusy()) return;
        task->OnStartTask();
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSfx);
    } else if (screen && screen->Collider2D() == pressedCol2D) {
        // Steps round the list: with three tasks, index 2 gives (2 + 1) % 3 = 0. The empty list
        // was turned away above, so the divisor is not zero.
        SetSelectedTask((m_selectedTaskIndex + 1) % static_cast<int>(m_tasks.size()));
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_screenButtonSfx);
    }
}

// A task that ends while another is on the screen changes nothing here; its idle starts when
// SetSelectedTask next reaches it and finds it free.
void ZovConstructionBoothController::OnTaskDoneCheck(ISimpleTask* task) {
    ZovSimpleTask* selected = SelectedTask();
    if (task && selected && static_cast<ISimpleTask*>(selected) == task && !task->IsBusy()) PlayButtonIdle();
}

void ZovConstructionBoothController::CheckAllDone(const std::function<void()>& onDone) {
    if (onDone) onDone();
}

void ZovConstructionBoothController::OpenBarrier(ZovSimpleTask* opener, std::function<void()> callback) {
    // The newest caller takes over even when the barrier is already up. If one vehicle opens it
    // and a second then asks too, the first one's close request is ignored and the second one's
    // lowers it.
    m_barrierOpener = opener;
    if (m_barrierIsOpen) {
        if (callback) callback();
        return;
    }
    // Set as the tween starts, not when it ends, so a second caller during the rise has its
    // callback run at once.
    m_barrierIsOpen = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kBarrierSfx, node(), 1, kBarrierSfxDelay);
    if (m_tweener) m_tweener->PlayExistingTween(kBarrierOpen, std::move(callback));
}

void ZovConstructionBoothController::CloseBarrier(ZovSimpleTask* opener) {
    ZovSimpleTask* last = m_barrierOpener.Get();
    auto objectName = [](ZovSimpleTask* task) {
        return task->Owner() ? task->Owner()->node()->name() : task->node()->name();
    };
    // Openers are matched by the name of their owner object, or of their own node if they have no
    // owner, and not by pointer.
    if (!opener || !last || objectName(opener) != objectName(last)) return;
    if (m_tweener) m_tweener->PlayExistingTween(kBarrierClose, [this] { m_barrierIsOpen = false; });
}
