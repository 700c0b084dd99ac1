#pragma once
#include <functional>
#include <string_view>

namespace platform {
class Node;
}

// A parameterless completion callback; an empty one means none.
using OnCompleteCallback = std::function<void()>;

// One tween: the typed tweens built in code and the tween components configured per object.
class ITween {
public:
    virtual ~ITween() = default;

    // The id the tween is found by; valid while the tween lives.
    virtual std::string_view TweenId() const = 0;
    // The scene object whose values the tween drives, or null.
    virtual platform::Node* SceneNode() const = 0;
    // From Play until the tween finishes, is stopped or fast-forwarded (pausing does not end it).
    virtual bool IsPlaying() const = 0;
    // Builds the tween from its settings; called when a chainer registers it.
    virtual void Setup() = 0;
    // (Re)starts the tween from the target's current values.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Final values written, then stopped.
    virtual void FastForward() = 0;
    // Advances and writes the target; true while it still runs.
    virtual bool UpdateTween(float dt) = 0;
};
