#pragma once
#include "platform/core/node.h"
#include "tween/auto/c_auto_tween_base.h"
#include "tween/typed/loop_data.h"

// A squash and stretch ("tw_auto_squishy"): totalSquishTime linear scale steps around the start
// scale with the offsets changing sign after each, each shorter than the one before by
// squishSpeed / totalSquishTime, the last back to the start scale; only the first waits `delay`.
// The stop tween snaps back to the start scale. Fewer than one step builds none.
class CAutoTweenSquishy : public CAutoTweenBase {
public:
    CAutoTweenSquishy(bool isHorizontalSquish, float deltaSquishX, float deltaSquishY, float squishSpeed,
                      int totalSquishTime, float delay, platform::Node* targetObject, const LoopData& loopData);
};
