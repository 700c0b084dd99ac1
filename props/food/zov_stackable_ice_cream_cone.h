#pragma once
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "props/food/zov_ice_cream_cone.h"

// A cone, or a serving that takes one more on top: filled as soon as anything lies on it, and
// then it refuses every drop and stick.
class ZovStackableIceCreamCone : public ZovIceCreamCone, public IObjFallIntoSurfaceChecker, public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovStackableIceCreamCone)

public:
    bool IceCreamExisted() const override;
    bool IsValidFallingObj(ZovObject*) override { return !IceCreamExisted(); }
    bool IsValidStickingObj(ZovObject*) override { return !IceCreamExisted(); }
};
