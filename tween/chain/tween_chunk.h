#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tween/chain/i_tween.h"
#include "tween/chain/tween_handle.h"

// What each tween reported in the current frame's walk, so that a tween held by several chunks
// (or twice by one) advances once per frame and every holder sees the same answer.
using TweenFrameResults = std::unordered_map<TweenHandle, bool, TweenHandle::Hasher>;

// Tweens started together with one completion callback. The list is the chunk's own copy, in the
// given order, duplicates kept.
class TweenChunk {
public:
    TweenChunk(std::vector<TweenHandle> tweens, OnCompleteCallback callback);

    // Play on each tween, in order.
    void Start();
    // Advances every tween (each once, even when held twice); when none still runs the callback
    // fires, once in the chunk's life. True while any tween runs.
    bool UpdateChunk(float dt);
    bool UpdateChunk(float dt, TweenFrameResults& frame);
    void FastForward();
    void Stop();
    // Stops the tweens whose id equals `id` ignoring case and takes one occurrence of each out
    // of the list; a chunk left empty finishes on its next update.
    void Stop(std::string_view id);

    const std::vector<TweenHandle>& tweens() const { return m_tweens; }
    bool HasFired() const { return m_fired; }

private:
    std::vector<TweenHandle> m_tweens;
    OnCompleteCallback m_callback;
    bool m_fired = false;
};
