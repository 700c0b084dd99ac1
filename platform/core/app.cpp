/*
 * Drives one frame at a time and holds the queues that let game code create, destroy and post work
 * while a frame is running. Step advances the clocks, then runs hooks, starts, updates, routines
 * and posted tasks in a fixed order, with destroys held back until after the late updates. Walks
 * go by index over a size taken at the start, and entries are erased only when no walk is in
 * progress. The Time functions read whichever app is current.
 */
#include "platform/core/app.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace platform {

namespace {
App* g_current = nullptr;
}

// Apps nest like a stack: each remembers the one it replaced and restores it when destroyed, so
// they must be destroyed in reverse order of creation.
App::App() : scenes_(std::make_unique<SceneManager>()) {
    previous_ = g_current;
    g_current = this;
}

// The app stays current until the end, so code run by the teardown can still reach it and its
// clocks.
App::~App() {
    scenes_->TearDown();
    FlushDestroys();
    routines_.Clear();
    // Services go last, newest first: scene teardown above may still have used them.
    while (!services_.empty()) services_.pop_back();
    g_current = previous_;
}

App* App::Current() { return g_current; }

void App::Step(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // With dt 0.02 and a time scale of 0.5, scaled time moves by 0.01 and unscaled time by 0.02.
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;

    RunHooks(AppPhase::Input);
    RunHooks(AppPhase::Physics);
    RunStarts();
    RunUpdates(false);
    RunHooks(AppPhase::AfterUpdate);
    routines_.Step();
    {
        // Taking the list first means a task posted by a task runs in the next frame, not in this
        // loop.
        auto tasks = std::move(posted_);
        posted_.clear();
        for (auto& t : tasks) t();
    }
    RunHooks(AppPhase::Poll);
    RunUpdates(true);
    RunHooks(AppPhase::AfterLate);
    FlushDestroys();
    scenes_->ProcessLoads();
    RunHooks(AppPhase::Layout);
    RunHooks(AppPhase::Render);
    inFrame_ = false;
}

void App::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

uint64_t App::AddHook(AppPhase phase, std::function<void()> fn) {
    uint64_t id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(fn)});
    return id;
}

// Only empties the function, because RunHooks may be walking the list; RunHooks erases the entry
// after its walk.
void App::RemoveHook(uint64_t id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void App::RunHooks(AppPhase phase) {
    // Hooks added during the walk wait for the next run of their phase. The copy below keeps a
    // function alive if adding a hook moves the vector's storage.
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // a hook may add hooks
        fn();
    }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void App::RegisterBehaviour(Behaviour* b) { behaviours_.emplace_back(b); }

// Erasing during a walk would shift the indices, so the count of gone behaviours is kept until the
// outermost walk ends.
void App::Compact() {
    if (iterating_ > 0 || behavioursGone_ == 0) return;
    behavioursGone_ = 0;
    std::erase_if(behaviours_, [](const Ref<Behaviour>& b) { return !b; });
}

void App::QueueStart(Behaviour* b) { startQueue_.emplace_back(b); }

void App::RunStarts() {
    std::vector<Ref<Behaviour>> waiting;
    // Behaviours made during Start run their Start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].Get();
        // Skips entries that are gone, already started or about to be destroyed; inactive ones are
        // queued again for a later frame.
        if (!b || b->started() || b->IsDestroyRequested()) continue;
        if (!b->isActiveAndEnabled()) {
            waiting.push_back(startQueue_[i]);
            continue;
        }
        ++iterating_;
        b->RunStart();
        --iterating_;
    }
    startQueue_ = std::move(waiting);
    Compact();
}

void App::RunUpdates(bool late) {
    ++iterating_;
    // Behaviours made during the walk wait for the next one.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].Get();
        if (!b || (late ? b->lateUpdateUnused() : b->updateUnused())) continue;
        if (!b->started() || b->IsDestroyRequested() || !b->isActiveAndEnabled()) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
    --iterating_;
    Compact();
}

// Doesn't check started(), so these messages can reach a behaviour before its Start has run.
template <class F>
void App::ForEachActiveBehaviour(F f) {
    ++iterating_;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].Get();
        if (b && !b->IsDestroyRequested() && b->isActiveAndEnabled()) f(b);
    }
    --iterating_;
    Compact();
}

void App::RaisePause(bool paused) {
    ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void App::RaiseFocus(bool focused) {
    ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void App::RaiseQuit() {
    ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationQuit(); });
}

void App::QueueDestroy(Object* object) { destroyQueue_.emplace_back(object); }

// Repeats until the queue is empty, since destroying an object may queue others. An object queued
// twice is destroyed once: its second reference comes back null.
void App::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : batch)
            if (Object* o = r.Get()) Object::DestroyImmediate(o);
    }
}

// --- Time -------------------------------------------------------------------------------------

float Time::deltaTime() { return g_current ? g_current->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->unscaledDeltaTime() : 0.0f; }
double Time::time() { return g_current ? g_current->time() : 0.0; }
double Time::unscaledTime() { return g_current ? g_current->unscaledTime() : 0.0; }
double Time::realtimeSinceStartup() { return g_current ? g_current->realtimeSinceStartup() : 0.0; }
uint64_t Time::frameCount() { return g_current ? g_current->frameCount() : 0; }
// Without a current app the scale reads 1, while the clocks above read 0.
float Time::timeScale() { return g_current ? g_current->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
    if (g_current) g_current->SetTimeScale(scale);
}

}  // namespace platform
