#pragma once
#include "platform/core/node.h"
#include "tween/auto/c_auto_tween_base.h"
#include "tween/typed/loop_data.h"

// A phone ring ("tw_auto_phonering"): a hop up by `jump` and back, eased in, with a linear
// rocking swing of totalRotation steps around the start angle while it is up. The stop tweens
// ease the object back to its start position and start angle.
class CAutoTweenPhoneRing : public CAutoTweenBase {
public:
    CAutoTweenPhoneRing(float jump, float jumpSpeed, float rotation, float rotationSpeed, int totalRotation,
                        float delay, platform::Node* targetObject, const LoopData& loopData);
};
