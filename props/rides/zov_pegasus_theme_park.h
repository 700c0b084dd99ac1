#pragma once
#include "props/rides/zov_tap_ride.h"

// A pegasus ride: a tap plays the tweens authored on the ride and its parts.
class ZovPegasusThemePark : public ZovTapRide {
    QLLBY_COMPONENT(ZovPegasusThemePark)

protected:
    void AddRideTweens(CTweenChainer& tweener) override { tweener.Add(Root(), true); }
    const char* FirstSfx() const override { return "toy_sound_magical"; }
    const char* SecondSfx() const override { return "pegasus_magical"; }
};
