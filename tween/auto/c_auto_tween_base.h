#pragma once
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "tween/auto/i_auto_tween_base.h"
#include "tween/typed/loop_data.h"
#include "tween/typed/rotation_data.h"
#include "tween/chain/tween_handle.h"

// A ready-made animation built in code: typed tweens on a target's transform, split into the
// play tweens ("tw_auto_<name>") and the stop tweens ("tw_auto_<name>_stop") that ease it back.
// Every step goes To a value fixed from the pose the target had when the auto tween was built,
// so each replay returns it to that pose. The owner registers both lists in its chainer.
class CAutoTweenBase : public IAutoTweenBase {
public:
    CAutoTweenBase() : CAutoTweenBase("base") {}

    std::string TweenPlayID() const override { return "tw_auto_" + m_autoTweenID; }
    std::string TweenStopID() const override { return "tw_auto_" + m_autoTweenID + "_stop"; }

    std::vector<TweenHandle>& TweenPlay() { return m_tweenPlay; }
    const std::vector<TweenHandle>& TweenPlay() const { return m_tweenPlay; }
    std::vector<TweenHandle>& TweenStop() { return m_tweenStop; }
    const std::vector<TweenHandle>& TweenStop() const { return m_tweenStop; }

    platform::Vector2 initialPos() const { return m_initialPos; }
    platform::Vector2 initialScale() const { return m_initialScale; }
    float initialRotation() const { return m_initialRotation; }
    const std::string& autoTweenID() const { return m_autoTweenID; }

protected:
    explicit CAutoTweenBase(std::string autoTweenID) : m_autoTweenID(std::move(autoTweenID)) {}

    // Records the target's local position, scale and z angle (within (-180, 180]) and empties
    // both lists. A missing target reads as the rest pose at the origin.
    void InitBase(platform::Node* target);

    // The swing of the phone ring and the scale-and-rotate: n linear steps, the first to
    // r0 + a in w/2 after `lead`, then alternately to r0 - a and r0 + a in w each, the last back
    // to r0 in w/2. One step is just the return; fewer than one is no step at all.
    std::vector<RotationData> SwingSteps(float a, float w, int n, float lead) const;
    // The wait before the move or scale back: until w after the swing's last step ends.
    static float ReturnWait(float w, int n);
    // Adds the swing to the play tweens and its ease back to the starting angle (in w/2) to the
    // stop tweens; the phone ring and the scale-and-rotate share it.
    void AddSwing(platform::Node* target, float a, float w, int n, float lead, const LoopData& loopData);

    platform::Vector2 m_initialPos{0, 0};
    platform::Vector2 m_initialScale{1, 1};
    float m_initialRotation = 0;
    std::string m_autoTweenID;

private:
    std::vector<TweenHandle> m_tweenPlay;
    std::vector<TweenHandle> m_tweenStop;
};
