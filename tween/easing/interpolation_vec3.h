/*
 * Blends a 3D point along the straight line between its end points; x, y and z share one clamped
 * progress, so they arrive together.
 */
#pragma once
#include "platform/core/vector3.h"
#include "tween/easing/interpolation_base.h"

class InterpolationVec3 : public InterpolationBase<platform::Vector3> {
public:
    InterpolationVec3(const Timing& timing, platform::Vector3 from, platform::Vector3 to, bool autoPlay)
        : InterpolationBase(timing, from, to, autoPlay) {}

    platform::Vector3 Lerp() override {
        const float e = Eased();
        return {_from.x + (_to.x - _from.x) * e, _from.y + (_to.y - _from.y) * e, _from.z + (_to.z - _from.z) * e};
    }
};
