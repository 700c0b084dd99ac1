/*
 * Decides which turned quads are worth keeping and holds their runs until they fall out of use.
 * Find first asks Held, which returns a kept entry or reports whether the key was also missed in
 * the frame before; only then are runs mapped and copied in by Hold. Sweep and Clear raise the
 * generation when they drop entries, which tells callers that their pointers may be stale.
 */
#include "platform/render/turned_cache.h"

#include <algorithm>

#include "platform/render/texture.h"

namespace platform {

TurnedCache::Key TurnedCache::KeyOf(const Texture* texture, SoftQuad::Clip clip, const SoftQuad::Placing& placing) {
    Key k;
    if (texture) {
        k.texture = texture->GetInstanceID();
        k.version = texture->version();
    }
    // Relative to the quad, so moving both together keeps the key: clip x 10 and quad x 4 give 6.
    k.clip = placing.cut ? std::array<int32_t, 4>{clip.x - placing.x, clip.y - placing.y, clip.w, clip.h}
                         : std::array<int32_t, 4>{0, 0, -1, -1};
    k.shape = placing.shape;
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0xC2B2AE3D27D4EB4Full; };
    for (size_t i = 0; i < 4; i += 2)
        mix((uint64_t{static_cast<uint32_t>(k.clip[i])} << 32) | static_cast<uint32_t>(k.clip[i + 1]));
    for (size_t i = 0; i < 16; i += 2)
        mix((uint64_t{static_cast<uint32_t>(k.shape[i])} << 32) | static_cast<uint32_t>(k.shape[i + 1]));
    k.hash = static_cast<size_t>(h ^ (h >> 29));
    return k;
}

TurnedCache::Entry* TurnedCache::Held(const Key& key, uint64_t frame, bool& due) {
    if (frame != frame_) {
        // Earlier misses count only from the frame right before: going from 7 to 8 swaps them in,
        // from 7 to 10 forgets them.
        frame_ == frame - 1 ? askedBefore_.swap(asked_) : askedBefore_.clear();
        asked_.clear();
        std::sort(askedBefore_.begin(), askedBefore_.end());
        frame_ = frame;
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastAsked = frame;
        return &it->second;
    }
    // A hash shared by another key only costs a quad kept early.
    due = std::binary_search(askedBefore_.begin(), askedBefore_.end(), key.hash);
    asked_.push_back(key.hash);
    return nullptr;
}

TurnedCache::Entry* TurnedCache::Hold(const Key& key, const Texture* texture, uint64_t frame,
                                      const SoftQuad::TurnedRuns& runs) {
    const size_t texels = runs.texels.size();
    if (texels_ + texels > kMaxTexels) return nullptr;
    // Adding to an unordered_map does not move its other elements, so pointers to earlier entries
    // survive.
    Entry& e = entries_[key];
    e.runs.runs.assign(runs.runs.begin(), runs.runs.end());
    e.runs.texels.assign(runs.texels.begin(), runs.texels.end());
    e.lastAsked = frame;
    if (texture) e.owner = Ref<Object>(const_cast<Texture*>(texture));
    texels_ += texels;
    return &e;
}

void TurnedCache::Sweep(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // With keepFrames 5, an entry last asked for in frame 10 stays through 15 and goes at 16.
        // Untextured entries have no owner, so here only age removes them.
        if ((it->first.texture != 0 && !e.owner) || e.lastAsked + keepFrames < frame) {
            texels_ -= e.runs.texels.size();
            it = entries_.erase(it);
            ++generation_;
        } else {
            ++it;
        }
    }
}

void TurnedCache::Clear() {
    if (!entries_.empty()) ++generation_;
    entries_.clear();
    texels_ = 0;
    asked_.clear();
    askedBefore_.clear();
}

}  // namespace platform
