/*
 * Steps through a list of segments and copies the current one's values into the target record,
 * whose CurIdx holds the position in the chain. Lerping advances the segment; when it ends,
 * SetDone stores its end values and ShouldLoop picks the next segment or pass.
 */
#include "tween/typed/tween_lerper.h"

#include <algorithm>

TweenLerper::TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, const LoopData& loopData)
    : m_target(target), m_nodes(std::move(nodes)), m_loopData(loopData) {
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    m_target.CurIdx = 0;
    for (TweenLerpData& n : m_nodes) n.Replay();
}

TweenLerpData& TweenLerper::Current() {
    // The record is open to its owner; an index written from outside must not reach past the chain.
    m_target.CurIdx = std::clamp(m_target.CurIdx, 0, static_cast<int>(m_nodes.size()) - 1);
    return m_nodes[m_target.CurIdx];
}

bool TweenLerper::Lerping(float dt) {
    if (m_nodes.empty()) return false;
    TweenLerpData& node = Current();
    if (node.Lerping(dt)) {
        m_target.TargetData = node.Values();
        return true;
    }
    // Must come before ShouldLoop, which moves CurIdx and may replay the segments, losing the end
    // values.
    SetDone();
    return ShouldLoop();
}

void TweenLerper::SetDone() {
    if (m_nodes.empty()) return;
    TweenLerpData& node = Current();
    node.Done();
    m_target.TargetData = node.Values();
}

bool TweenLerper::ShouldLoop() {
    const int count = static_cast<int>(m_nodes.size());
    const int next = m_target.CurIdx + m_delta;
    m_target.CurIdx = next;
    if (next >= 0 && next < count) return true;
    if (m_curLoop == 0) {
        m_target.CurIdx = std::clamp(next, 0, count - 1);
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        m_delta = -m_delta;
        // With three segments going forwards, next is 3 and m_delta becomes -1, giving 2.
        m_target.CurIdx = next + m_delta;  // back to the segment just finished
        // Swapped before the replay below, which copies each m_start into its values.
        for (TweenLerpData& n : m_nodes) n.Swap();
    } else {
        m_target.CurIdx = 0;
    }
    // A negative count is never lowered, so it never reaches 0.
    if (m_curLoop > 0) --m_curLoop;
    for (TweenLerpData& n : m_nodes) n.Replay();
    return true;
}

// The passes left and the direction stay as they are.
void TweenLerper::FastForward() {
    if (m_nodes.empty()) return;
    m_target.CurIdx = static_cast<int>(m_nodes.size()) - 1;
    SetDone();
}
