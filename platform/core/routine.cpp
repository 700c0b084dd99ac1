/*
 * Drives coroutines frame by frame. Start takes the coroutine frame out of a Routine and runs it
 * to its first wait; later Step calls resume it once that wait is over. Awaiters record the wait
 * in the promise through BeginWait, and Ready reads it back. RoutineState is shared by the
 * scheduler and the handles, and its flags decide who destroys the frame: a running coroutine is
 * only marked stopped, and Resume destroys it after it suspends.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/app.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; play goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine failed: ", e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    Behaviour* owner = parent.promise().owner;
    RoutineHandle child = owner ? owner->StartRoutine(std::move(*routine)) : RoutineHandle();
    // Even a child that ends at once costs the parent a frame, since Ready refuses the frame in
    // which the wait began. Without an owner the handle stays empty, counts as not running, and
    // the parent goes on next frame.
    parent.promise().child = child;
    detail::BeginWait(parent.promise(), Routine::promise_type::Wait::Child);
}

namespace detail {

void BeginWait(Routine::promise_type& p, Routine::promise_type::Wait kind) {
    p.wait = kind;
    App* app = App::Current();
    p.waitFrame = app ? app->frameCount() : 0;
    if (kind == Routine::promise_type::Wait::RealTime)
        p.waitStart = app ? app->unscaledTime() : 0;
    else
        p.waitStart = app ? app->time() : 0;
}

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (handle) {
        // The member is cleared first, so a destructor in the frame that leads back here finds no
        // handle to destroy twice.
        auto h = handle;
        handle = {};
        h.destroy();
    }
}

}  // namespace detail

bool RoutineHandle::IsRunning() const { return state_ && !state_->done && !state_->stopped; }

void RoutineHandle::Stop() {
    if (!state_ || state_->done || state_->stopped) return;
    state_->stopped = true;
    if (!state_->running) state_->DestroyFrame();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    // Moved out first, so frame destructors that start or stop routines do not disturb this loop.
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        s->stopped = true;
        if (!s->running) s->DestroyFrame();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().owner = owner;
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = h;
    s->owner = owner;
    routines_.push_back(s);
    // Already listed by now, so StopAll can reach the routine even during this first run.
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle && s->handle.done()) {
        s->done = true;
        s->DestroyFrame();
    } else if (s->stopped) {
        s->DestroyFrame();
    }
}

bool RoutineScheduler::Ready(Routine::promise_type& p) const {
    App* app = App::Current();
    // A wait begun in frame 10 is first checked in frame 11; without an App nothing is ready.
    if (!app || app->frameCount() <= p.waitFrame) return false;
    using W = Routine::promise_type::Wait;
    constexpr double kSlack = 1e-6;  // float frame times summed into doubles
    switch (p.wait) {
        case W::NextFrame:
            return true;
        case W::GameTime:
            return app->time() - p.waitStart + kSlack >= p.waitSeconds;
        case W::RealTime:
            return app->unscaledTime() - p.waitStart + kSlack >= p.waitSeconds;
        case W::Until:
            return !p.predicate || p.predicate();
        case W::While:
            return !p.predicate || !p.predicate();
        case W::Child:
            return !p.child.IsRunning();
    }
    return true;
}

void RoutineScheduler::Step() {
    // Routines started during this pass lie past n and wait for the next Step; the second bound
    // covers a Clear from inside a routine.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || !s->handle) continue;
        Behaviour* owner = s->owner.Get();
        if (!owner || owner->IsDestroyRequested() || !owner->node() || !owner->node()->activeInHierarchy()) {
            s->stopped = true;
            s->DestroyFrame();
            continue;
        }
        if (Ready(s->handle.promise())) Resume(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->done || s->stopped; });
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner) return;
    const uint64_t id = owner->GetInstanceID();
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->owner.id() != id || s->done || s->stopped) continue;
        // Entries are only marked here and erased by Step, so the indices hold while frames are
        // destroyed.
        s->stopped = true;
        if (!s->running) s->DestroyFrame();
    }
}

}  // namespace platform
