#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/soft_quad.h"

namespace platform {

class Texture;

// Turned quads kept as the runs and texels SoftQuad found for them (SoftQuad::TurnedRuns), taken
// from the quad's origin, so a quad drawn again with the same shape and texels (where it was, or
// moved by whole pixels without the clip cutting it) is only blended. Like the prepared copies, runs are kept only for
// what lasts: a quad is mapped for keeping when it was also asked for in the drawn frame before, so a moving quad keeps
// being drawn afresh (and costs a note of its key, nothing more). Runs not asked for lately, or of textures that are
// gone, go in Sweep.
class TurnedCache {
public:
    struct Key {
        size_t hash = 0;       // of the rest, made once by KeyOf
        uint64_t texture = 0;  // 0: untextured
        uint64_t version = 0;
        std::array<int32_t, 4> clip{};  // from the quad's origin where it cuts the quad, else none
        std::array<int32_t, 16> shape{};
        bool operator==(const Key&) const = default;
    };
    // A quad's runs, taken from its origin: uncut quads of one shape share them wherever they are.
    static Key KeyOf(const Texture* texture, SoftQuad::Clip clip, const SoftQuad::Placing& placing);

    // The kept runs of `key`, or null when there are none (yet); `keep` fills them when it is time
    // to keep them and says whether it did. `frame` counts drawn frames.
    // `asked`, when given, learns where the runs' last use is noted, for a caller that blends them
    // again without asking; valid while generation() stays.
    template <class Keep>
    const SoftQuad::TurnedRuns* Find(const Key& key, const Texture* texture, uint64_t frame, Keep keep,
                                     uint64_t** asked = nullptr);

    void Sweep(uint64_t frame, uint64_t keepFrames);
    void Clear();
    size_t size() const { return entries_.size(); }
    // Changes whenever kept runs go, so pointers handed out before may be stale.
    uint64_t generation() const { return generation_; }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.hash; }
    };
    struct Entry {
        SoftQuad::TurnedRuns runs;
        uint64_t lastAsked = 0;
        Ref<Object> owner;  // the texture, when there is one
    };
    Entry* Held(const Key& key, uint64_t frame, bool& due);
    Entry* Hold(const Key& key, const Texture* texture, uint64_t frame, const SoftQuad::TurnedRuns& runs);

    // 16 MiB of kept texels at most; past that, quads are drawn afresh.
    static constexpr size_t kMaxTexels = size_t{4} << 20;

    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t texels_ = 0;
    uint64_t generation_ = 0;
    // Hashes of the keys asked for and not held, in this drawn frame and (sorted) the one before.
    uint64_t frame_ = 0;
    std::vector<size_t> asked_, askedBefore_;
    SoftQuad::TurnedRuns scratch_;  // mapped into, then copied to size
};

template <class Keep>
const SoftQuad::TurnedRuns* TurnedCache::Find(const Key& key, const Texture* texture, uint64_t frame, Keep keep,
                                              uint64_t** asked) {
    bool due = false;
    Entry* e = Held(key, frame, due);
    if (!e && (!due || texels_ >= kMaxTexels || !keep(scratch_) || !(e = Hold(key, texture, frame, scratch_))))
        return nullptr;
    if (asked) *asked = &e->lastAsked;
    return &e->runs;
}

}  // namespace platform
