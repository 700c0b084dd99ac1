#pragma once
#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "tween/auto/c_auto_tween_base.h"
#include "tween/typed/loop_data.h"

// A scale and rotate ("tw_auto_scalerotate"): like the phone ring, with a scale to scaleTo and
// back (timed by scaleSpeed) in place of the hop. The stop tweens ease the object back to its
// start scale and start angle.
class CAutoTweenScaleRotate : public CAutoTweenBase {
public:
    CAutoTweenScaleRotate(platform::Vector2 scaleTo, float scaleSpeed, float rotation, float rotationSpeed,
                          int totalRotation, float delay, platform::Node* targetObject, const LoopData& loopData);
};
