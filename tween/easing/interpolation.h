#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "framework/values/timer.h"
#include "framework/values/w_observable.h"
#include "tween/typed/timing.h"

// A light alternative to tweens: one eased run with a delay and repeats, driven by its owner's
// frame update. Owners commonly drop the interpolation from inside OnDone or from a Time or
// Percent listener, so nothing here touches the object after one of those calls returns if the
// object went away meanwhile.
class Interpolation {
public:
    explicit Interpolation(const Timing& timing) : _timing(timing) {}
    virtual ~Interpolation() = default;
    Interpolation(const Interpolation&) = delete;
    Interpolation& operator=(const Interpolation&) = delete;

    WObservable<int> Percent{0};     // eased progress × 100, truncated
    WObservable<float> Time{0.0f};   // eased progress, not clamped
    std::function<void()> OnDone;

    // Counter 0, a fresh timer and, for a positive delay, a fresh delay timer.
    void Start();
    // False before Start and once the run is over.
    bool Update(float dt);
    // Ends the run now: Time 1, Percent 100, then OnDone. Always true.
    bool SetDone();

    const Timing& timing() const { return _timing; }
    bool IsRunning() const { return _timer.has_value(); }

protected:
    // Update without calling OnDone; `finished` is set when this call completed the run (and the
    // object still exists).
    bool Advance(float dt, bool& finished);
    void NotifyDone();
    // Expires when the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return _life; }

private:
    // Timer dropped, Time 1, Percent 100. False when a listener destroyed the object.
    bool Finish();

    Timing _timing;
    std::optional<Timer> _timer;
    std::optional<Timer> _delay;
    int _counter = 0;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};
