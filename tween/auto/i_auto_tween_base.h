#pragma once
#include <string>

// The ids an auto tween's play and stop tweens are registered under.
class IAutoTweenBase {
public:
    virtual ~IAutoTweenBase() = default;
    virtual std::string TweenPlayID() const = 0;
    virtual std::string TweenStopID() const = 0;
};
