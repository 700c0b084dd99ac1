#pragma once
#include <functional>
#include <string>

class CAutoTweenBase;
class ZovObject;

// A prop that offers an auto tween: it builds one when initialised, registers its play and stop
// tweens in its owner's tween chain, and plays or stops them by id.
class IAutoTween {
public:
    virtual ~IAutoTween() = default;

    // owner: the play object whose tween chain holds the tweens.
    virtual void InitAutoTween(ZovObject* owner) = 0;
    virtual void UpdateAutoTween(float dt) = 0;
    // onDonePlay (may be empty) runs when the tweens of that id end.
    virtual void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) = 0;
    virtual void StopAutoTween(const std::string& tweenID, std::function<void()> onDoneStop) = 0;
    // Registers the built auto tween's play and stop lists in the owner's chain.
    virtual void SetupTween(CAutoTweenBase* tweenAuto) = 0;
};
