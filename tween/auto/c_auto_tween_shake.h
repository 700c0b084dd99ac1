#pragma once
#include "platform/core/node.h"
#include "tween/auto/c_auto_tween_base.h"
#include "tween/typed/loop_data.h"

// A shake ("tw_auto_shake"): six linear moves out to fixed offsets, alternately left and right
// of the start, each in `speed` seconds and each followed by a return to the start in half that;
// the stop tween eases back to the start in `speed`.
class CAutoTweenShake : public CAutoTweenBase {
public:
    CAutoTweenShake(float shakeDeltaX, float shakeDeltaY, float speed, platform::Node* targetObject,
                    const LoopData& loopData);
};
