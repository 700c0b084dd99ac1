#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/chain/tween_player.h"

// Gives any scene object (a UI panel, say) a chainer of its own that runs by itself: on its
// first frame it registers the tween components of its object and everything below it
// (inactive ones included) and plays m_playOnCreate; every frame it advances them. Play and Stop
// can be bound to UI events. Nothing here fires a completion callback, and before the first
// frame there is nothing to play or stop.
class TweenChainer : public platform::Behaviour {
    QLLBY_COMPONENT(TweenChainer)

public:
    // Fast-forwards whatever runs, then plays the m_playOnCreate ids as one chunk.
    void Replay();
    void Play(const std::string& tweenId);
    void Stop();
    void FastForward();

    // Null before the first frame.
    CTweenChainer* tweener() const { return m_tweener.get(); }

    void Describe(platform::Fields& f) override;
    void Start() override;
    void Update() override;

    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnCreate;

private:
    std::unique_ptr<CTweenChainer> m_tweener;
};
