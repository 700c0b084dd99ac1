#include "tween/easing/interpolation.h"

#include "tween/easing/c_easings.h"

void Interpolation::Start() {
    _counter = 0;
    _timer.emplace(_timing.dur);
    if (_timing.dly > 0) _delay.emplace(_timing.dly);
}

bool Interpolation::Advance(float dt, bool& finished) {
    finished = false;
    if (_delay) {
        // The rest of dt beyond the delay is not carried into the run.
        if (!_delay->UpdateTimer(dt)) _delay.reset();
        return true;
    }
    if (!_timer) return false;
    if (!_timer->UpdateTimer(dt)) {
        if (_timing.repeat == 0) {
            finished = Finish();
            return true;
        }
        if (_timing.repeat < 0) {
            Start();
        } else {
            if (++_counter > _timing.repeat) {
                finished = Finish();
                return true;
            }
            _timer->Reset();
        }
    }
    // GetPercentage reads a duration of 0 or less as progress 1, so no NaN reaches the curves.
    const float p = _timer->GetPercentage();
    const std::weak_ptr<const void> life = _life;
    Time.Next(CEasings::GetEasing(p, _timing.easing));
    if (life.expired()) return true;
    Percent.Next(static_cast<int>(Time.Value * 100.0f));
    return true;
}

bool Interpolation::Update(float dt) {
    bool finished = false;
    const bool running = Advance(dt, finished);
    if (finished) NotifyDone();
    return running;
}

bool Interpolation::SetDone() {
    if (Finish()) NotifyDone();
    return true;
}

bool Interpolation::Finish() {
    _timer.reset();
    const std::weak_ptr<const void> life = _life;
    Time.Next(1.0f);
    if (life.expired()) return false;
    Percent.Next(100);
    return !life.expired();
}

void Interpolation::NotifyDone() {
    if (!OnDone) return;
    // A copy, so the callback survives its owner dropping this object.
    const std::function<void()> done = OnDone;
    done();
}
