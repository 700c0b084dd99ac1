#pragma once
#include "props/rides/zov_ball_pit.h"

// The ball-pit slide whose rider falls off its end into whatever lies below (the pool).
class ZovWaterpoolSlide : public ZovBallPit {
    QLLBY_COMPONENT(ZovWaterpoolSlide)

protected:
    void RemoveCharFromSlider() override;
};
