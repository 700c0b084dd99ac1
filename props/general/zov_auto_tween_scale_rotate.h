/*
 * Declares the settings of the swell-and-swing tween and sends play and stop to the base, which
 * works on the tween built by InitAutoTween.
 */
#pragma once
#include <functional>
#include <string>

#include "props/general/zov_auto_tween.h"

// A swell and rocking swing of its target.
class ZovAutoTweenScaleRotate : public ZovAutoTween {
    QLLBY_COMPONENT(ZovAutoTweenScaleRotate)

public:
    void Describe(platform::Fields& f) override;

    void InitAutoTween(ZovObject* owner) override;
    void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) override {
        PlayBuilt(tweenID, std::move(onDonePlay));
    }
    // The id is left unnamed because StopBuilt takes only the callback, so a caller cannot choose
    // what is stopped.
    void StopAutoTween(const std::string& /*tweenID*/, std::function<void()> onDoneStop) override {
        StopBuilt(std::move(onDoneStop));
    }

    platform::Vector2 m_scaleTo = {1.1f, 1.1f};
    float m_scaleSpeed = 0.2f;
    float m_rotation = 30;
    float m_rotationSpeed = 0.15f;
    int m_totalRotation = 6;
    float m_delay = 0;
};
