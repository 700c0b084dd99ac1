#include "tween/chain/tween_player.h"

#include <algorithm>

void TweenPlayer::Add(TweenChunk chunk) {
    auto c = std::make_shared<TweenChunk>(std::move(chunk));
    c->Start();
    // Restarted tweens must advance again in the current walk, not reuse this frame's answer.
    if (m_walk)
        for (const TweenHandle& t : c->tweens()) m_walk->erase(t);
    m_chunks.push_back(std::move(c));
}

bool TweenPlayer::UpdateContainer(float dt) {
    // A callback that updates the same player again: the walk in progress already covers the
    // frame, and a second walk would advance tweens twice.
    if (m_walk) return !m_chunks.empty();

    TweenFrameResults frame;
    std::vector<std::shared_ptr<TweenChunk>> walked;
    const std::weak_ptr<const void> life = m_life;
    m_walk = &frame;
    struct Reset {
        TweenPlayer* self;
        const std::weak_ptr<const void>& life;
        ~Reset() {
            if (!life.expired()) self->m_walk = nullptr;
        }
    } reset{this, life};

    auto seen = [&](const std::shared_ptr<TweenChunk>& c) {
        return std::find(walked.begin(), walked.end(), c) != walked.end();
    };
    for (;;) {
        std::shared_ptr<TweenChunk> chunk;
        if (m_type == TweenerType::StepByStep) {
            if (!m_chunks.empty() && !seen(m_chunks.front())) chunk = m_chunks.front();
        } else {
            for (const auto& c : m_chunks)
                if (!seen(c)) {
                    chunk = c;
                    break;
                }
        }
        if (!chunk) break;
        walked.push_back(chunk);
        const bool running = chunk->UpdateChunk(dt, frame);
        if (life.expired()) return false;
        if (!running) {
            auto at = std::find(m_chunks.begin(), m_chunks.end(), chunk);
            if (at != m_chunks.end()) m_chunks.erase(at);
        } else if (m_type == TweenerType::StepByStep) {
            break;
        }
    }
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    const std::weak_ptr<const void> life = m_life;
    while (!m_chunks.empty()) {
        auto c = m_chunks.front();
        m_chunks.erase(m_chunks.begin());
        c->FastForward();
        if (life.expired()) return;
    }
}

void TweenPlayer::Stop() {
    const std::weak_ptr<const void> life = m_life;
    while (!m_chunks.empty()) {
        auto c = m_chunks.front();
        m_chunks.erase(m_chunks.begin());
        c->Stop();
        if (life.expired()) return;
    }
}

void TweenPlayer::Remove(std::string_view id) {
    const auto chunks = m_chunks;
    for (const auto& c : chunks) c->Stop(id);
}

void TweenPlayer::Clear() {
    // Left running, the dropped tweens would read as playing for ever and block replays of their
    // ids, since nothing advances them any more.
    std::vector<std::shared_ptr<TweenChunk>> dropped;
    dropped.swap(m_chunks);
    for (const auto& c : dropped) c->Stop();
}
