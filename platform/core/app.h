#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Behaviour;
class SceneManager;

// Places in the frame where engine services plug in.
enum class AppPhase {
    Input,        // before everything: touches for this frame
    Physics,      // trigger events, before Start/Update
    AfterUpdate,  // animators and other self-updating engine parts
    Poll,         // HTTP polling, after routines
    AfterLate,    // after LateUpdate, before the deferred destroys
    Layout,       // UI layout rebuild, after scene activation
    Render,
};

// The engine: owns the frame loop and everything live. One is current at a time; tests make
// their own so every test starts clean.
//
// Frame (Step): Input → Physics → Start for new behaviours → Update (creation order) →
// AfterUpdate → routines → posted tasks → Poll → LateUpdate → AfterLate → deferred destroys →
// scene-load activation → Layout → Render.
class App {
public:
    App();
    ~App();
    static App* Current();

    void Step(float dt);

    SceneManager& scenes() { return *scenes_; }

    // Time.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // The sum of unscaled frame times: deterministic under a fixed dt.
    double realtimeSinceStartup() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    bool inFrame() const { return inFrame_; }

    // Device switches the game asks for.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Runs fn on the main thread in the next frame's routine step.
    void Post(std::function<void()> fn);

    // Engine services hook into the frame here. Hooks of one phase run in add order.
    uint64_t AddHook(AppPhase phase, std::function<void()> fn);
    void RemoveHook(uint64_t id);

    // Application messages to every active behaviour.
    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    void RaiseQuit();

    // Routines running (or waiting) now.
    size_t routineCount() const { return routines_.Count(); }

    // Names of services attached by modules (physics world, renderer...), for their own lookup.
    template <class T>
    T* Service() const {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    T& AddService(std::unique_ptr<T> s) {
        T& ref = *s;
        services_.push_back(std::move(s));
        return ref;
    }

private:
    friend class Object;
    friend class Behaviour;
    friend class Component;
    friend class SceneManager;

    void QueueDestroy(Object* object);
    void RegisterBehaviour(Behaviour* b);
    void NoteBehaviourGone() { ++behavioursGone_; }
    void QueueStart(Behaviour* b);
    RoutineScheduler& routines() { return routines_; }
    uint64_t NextCreationOrder() { return ++creationCounter_; }
    // Runs all queued destroys now (also used when tearing a scene down).
    void FlushDestroys();

    void RunHooks(AppPhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void Compact();
    template <class F>
    void ForEachActiveBehaviour(F f);

    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    // In creation order. Walks run over the entries present when they begin; expired entries
    // are dropped once no walk is running.
    std::vector<Ref<Behaviour>> behaviours_;
    // Behaviours destroyed since the last compaction: a frame without any skips the sweep.
    size_t behavioursGone_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::function<void()>> posted_;
    struct Hook {
        uint64_t id;
        AppPhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::unique_ptr<ServiceBase>> services_;
    uint64_t nextHookId_ = 1;
    uint64_t creationCounter_ = 0;
    int iterating_ = 0;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1;
    bool inFrame_ = false;
    int targetFrameRate_ = -1;
    bool multiTouch_ = true;
    bool quitRequested_ = false;
    App* previous_ = nullptr;
};

}  // namespace platform
