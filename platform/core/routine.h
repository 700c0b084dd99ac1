#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/object.h"

namespace platform {

class Behaviour;

namespace detail {
struct RoutineState;
}

// A handle to a started routine: stop it, or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// A coroutine owned by a behaviour, resumed once per frame after Update while its wait is over.
// It never runs after its owner is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        // What the routine waits for; checked from the frame after the wait began.
        enum class Wait { NextFrame, GameTime, RealTime, Until, While, Child };
        Wait wait = Wait::NextFrame;
        uint64_t waitFrame = 0;
        double waitStart = 0;
        double waitSeconds = 0;
        std::function<bool()> predicate;
        RoutineHandle child;
        Behaviour* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine starts it on the same owner and waits until it ends.
    struct ChildAwaiter {
        Routine* routine;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

private:
    Handle h_;
};

namespace detail {
void BeginWait(Routine::promise_type& p, Routine::promise_type::Wait kind);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Routine::promise_type::Wait::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes after Update in the first frame whose game time since the wait began reaches `seconds`.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().waitSeconds = seconds;
        detail::BeginWait(h.promise(), Routine::promise_type::Wait::GameTime);
    }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().waitSeconds = seconds;
        detail::BeginWait(h.promise(), Routine::promise_type::Wait::RealTime);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().predicate = predicate;
        detail::BeginWait(h.promise(), Routine::promise_type::Wait::Until);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().predicate = predicate;
        detail::BeginWait(h.promise(), Routine::promise_type::Wait::While);
    }
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere.
struct WaitRoutine {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle.IsRunning(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().child = handle;
        detail::BeginWait(h.promise(), Routine::promise_type::Wait::Child);
    }
    void await_resume() const noexcept {}
};

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    bool stopped = false;
    bool running = false;
    bool done = false;
    ~RoutineState();
    void DestroyFrame();
};
}  // namespace detail

// Keeps every live routine and resumes them in start order.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Step();
    void StopAll(Behaviour* owner);
    size_t Count() const { return routines_.size(); }
    void Clear();

private:
    bool Ready(Routine::promise_type& p) const;
    void Resume(const std::shared_ptr<detail::RoutineState>& s);
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace platform
