/*
 * Keeps the shake's distances and speed and forwards play and stop to the base's helpers.
 */
#pragma once
#include <functional>
#include <string>

#include "props/general/zov_auto_tween.h"

// A shake of its target about where it stood.
class ZovAutoTweenShake : public ZovAutoTween {
    QLLBY_COMPONENT(ZovAutoTweenShake)

public:
    void Describe(platform::Fields& f) override;

    void InitAutoTween(ZovObject* owner) override;
    void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) override {
        PlayBuilt(tweenID, std::move(onDonePlay));
    }
    void StopAutoTween(const std::string& /*tweenID*/, std::function<void()> onDoneStop) override {
        StopBuilt(std::move(onDoneStop));
    }

    // With the defaults only x has a distance, 0.1 against 0 for y; unlike its siblings this kind
    // has no delay or count field.
    float m_shakeDeltaX = 0.1f;
    float m_shakeDeltaY = 0;
    float m_shakeSpeed = 0.15f;
};
