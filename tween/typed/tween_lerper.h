#pragma once
#include <vector>

#include "tween/targets/i_tween_target_data.h"
#include "tween/typed/loop_data.h"
#include "tween/typed/tween_lerp_data.h"

// The running chain of one tween: the current segment, the passes left and the direction of
// travel. It writes into the tween's value record, which must outlive it. Needs at least one
// segment.
class TweenLerper {
public:
    TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, const LoopData& loopData);
    TweenLerper(const TweenLerper&) = delete;
    TweenLerper& operator=(const TweenLerper&) = delete;

    // Passes left = the loop count, forwards, CurIdx 0, every segment replayed.
    void Replay();
    // True while the chain runs; the record holds the current segment's values.
    bool Lerping(float dt);
    // The current segment ends; the record holds its end.
    void SetDone();
    // Moves to the next segment or pass; false when the run is over.
    bool ShouldLoop();
    // The record holds the last segment's end in its current orientation.
    void FastForward();

    int curLoop() const { return m_curLoop; }
    int delta() const { return m_delta; }
    const std::vector<TweenLerpData>& nodes() const { return m_nodes; }

private:
    TweenLerpData& Current();

    ITweenTargetData& m_target;
    std::vector<TweenLerpData> m_nodes;
    LoopData m_loopData;
    int m_curLoop = 0;
    int m_delta = 1;
};
