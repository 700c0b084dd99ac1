#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/enum_names.h"
#include "tween/chain/tween_chunk.h"

// How a player runs its chunks: all at once, or each after the one before has finished.
enum class TweenerType : int32_t {
    Simultaneous = 0,
    StepByStep = 1,
};

QLLBY_ENUM_NAMES(TweenerType, {"Simultaneous", 0}, {"StepByStep", 1});

// The running chunks of one chainer. Completion callbacks run inside UpdateContainer and may do
// anything to this player (play, stop, fast-forward, clear, even destroy its owner): the walk
// then goes on with whatever chunks are left that it has not advanced yet, and only a chunk that
// finished is ever dropped by the walk itself.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenerType type) : m_type(type) {}
    TweenPlayer(const TweenPlayer&) = delete;
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    int Count() const { return static_cast<int>(m_chunks.size()); }
    TweenerType type() const { return m_type; }

    // Starts the chunk (its tweens read their start values now, whatever the type) and appends
    // it. Added during a walk, it is advanced in that same walk when its turn comes.
    void Add(TweenChunk chunk);
    // True while any chunk is left.
    bool UpdateContainer(float dt);
    // Neither fires a callback.
    void FastForward();
    void Stop();
    // Stop(id) on every chunk; the chunks stay.
    void Remove(std::string_view id);
    // Drops every chunk, stopping its tweens, without callbacks.
    void Clear();

    const std::vector<std::shared_ptr<TweenChunk>>& chunks() const { return m_chunks; }

private:
    std::vector<std::shared_ptr<TweenChunk>> m_chunks;
    TweenerType m_type;
    TweenFrameResults* m_walk = nullptr;  // set while UpdateContainer runs
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
