#pragma once
#include <string_view>

#include "tween/chain/c_tween_chainer.h"

// A play object's tween chain.
class ZovTween : public CTweenChainer {
public:
    ZovTween() = default;
    // The type is ignored: a play object's tweens always play together.
    explicit ZovTween(TweenerType /*type*/) {}

    // Plays the idle tweens of that id; onComplete (optional) runs when they are done. When none
    // can start, nothing plays and onComplete is never called.
    void PlayTween(std::string_view tweenName, OnCompleteCallback onComplete);
    void AddTween(TweenHandle tween) { Add(std::move(tween)); }

    void StopRotateTweens();
    void StopScaleTweens();
    void StopMoveTweens();
};
