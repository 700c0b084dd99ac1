/*
 * Runs a group of tweens as one unit and fires one callback when none of them runs any more. Start
 * plays them, and UpdateChunk advances them and reports whether any is left running. Tween calls
 * may lead back into this object, so the loops that make them walk copies of the list.
 */
#include "tween/chain/tween_chunk.h"

#include <algorithm>

#include "framework/ext/value/string_ext.h"

TweenChunk::TweenChunk(std::vector<TweenHandle> tweens, OnCompleteCallback callback)
    : m_tweens(std::move(tweens)), m_callback(std::move(callback)) {}

void TweenChunk::Start() {
    const std::vector<TweenHandle> tweens = m_tweens;
    for (const TweenHandle& t : tweens)
        if (ITween* tw = t.Get()) tw->Play();
}

bool TweenChunk::UpdateChunk(float dt) {
    TweenFrameResults frame;
    return UpdateChunk(dt, frame);
}

bool TweenChunk::UpdateChunk(float dt, TweenFrameResults& frame) {
    // A tween's own callback may change this list (StopTween, Remove), so walk a copy.
    const std::vector<TweenHandle> tweens = m_tweens;
    bool running = false;
    for (const TweenHandle& t : tweens) {
        // The frame map is shared between chunks: a tween already advanced in this frame only
        // contributes its stored result. With dt = 0.1, a tween in two chunks moves on by 0.1, not
        // 0.2.
        auto found = frame.find(t);
        if (found != frame.end()) {
            running = running || found->second;
            continue;
        }
        ITween* tw = t.Get();
        // An empty handle counts as finished, so it cannot hold the chunk open.
        const bool r = tw != nullptr && tw->UpdateTween(dt);
        frame[t] = r;
        running = running || r;
    }
    if (!running && !m_fired) {
        // Set before the call so that a nested update cannot fire the callback again; after the
        // call only the local result is used, as this chunk may be gone.
        m_fired = true;
        if (m_callback) {
            // A copy: the callback may drop this chunk.
            const OnCompleteCallback callback = m_callback;
            callback();
        }
    }
    return running;
}

void TweenChunk::FastForward() {
    const std::vector<TweenHandle> tweens = m_tweens;
    for (const TweenHandle& t : tweens)
        if (ITween* tw = t.Get()) tw->FastForward();
}

void TweenChunk::Stop() {
    const std::vector<TweenHandle> tweens = m_tweens;
    for (const TweenHandle& t : tweens)
        if (ITween* tw = t.Get()) tw->Stop();
}

void TweenChunk::Stop(std::string_view id) {
    // Matches are collected first because erasing or a tween's Stop may change m_tweens during the
    // walk.
    std::vector<TweenHandle> matched;
    for (const TweenHandle& t : m_tweens)
        if (ITween* tw = t.Get(); tw && StringExt::IsEqual(tw->TweenId(), id)) matched.push_back(t);
    for (const TweenHandle& t : matched) {
        if (ITween* tw = t.Get()) tw->Stop();
        // Searched afresh after Stop, since earlier positions may no longer hold; each match
        // erases one entry, so duplicates all go.
        auto at = std::find(m_tweens.begin(), m_tweens.end(), t);
        if (at != m_tweens.end()) m_tweens.erase(at);
    }
}
