#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "tween/easing/interpolation.h"

// An interpolation of one value from `_from` to `_to`, reported to OnLerp on every running
// update. On the update that completes the run, OnDone comes first and OnLerp then gets the end
// value, also when OnDone dropped this object (OnLerp is then the one set before OnDone).
template <class T>
class InterpolationBase : public Interpolation {
public:
    InterpolationBase(const Timing& timing, T from, T to, bool autoPlay)
        : Interpolation(timing), _from(std::move(from)), _to(std::move(to)) {
        if (autoPlay) Start();
    }

    std::function<void(T)> OnLerp;

    // False before Start and once the run is over.
    bool Run(float dt) {
        const std::weak_ptr<const void> life = LifeToken();
        bool finished = false;
        if (!Advance(dt, finished)) return false;
        if (life.expired()) return true;
        std::function<void(T)> lerp = OnLerp;
        T v = Lerp();
        if (finished) {
            NotifyDone();
            if (!life.expired()) {
                lerp = OnLerp;
                v = Lerp();
            }
        }
        if (lerp) lerp(v);
        return true;
    }

    // The value at the eased progress clamped into [0, 1].
    virtual T Lerp() = 0;

    const T& from() const { return _from; }
    const T& to() const { return _to; }

protected:
    float Eased() const { return Time.Value < 0.0f ? 0.0f : (Time.Value > 1.0f ? 1.0f : Time.Value); }

    T _from;
    T _to;
};
