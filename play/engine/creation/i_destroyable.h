#pragma once
#include <functional>

// The destroy animation of a play object; the destruction controller plays it before the object
// goes to the trash.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // Plays the animation, then calls `onDestroyDone`.
    virtual void StartAnim(std::function<void()> onDestroyDone) = 0;
};
