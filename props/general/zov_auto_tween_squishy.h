/*
 * Stores how the squash is shaped and timed, and passes play and stop on to the tween that
 * InitAutoTween builds.
 */
#pragma once
#include <functional>
#include <string>

#include "props/general/zov_auto_tween.h"

// A squash and stretch of its target.
class ZovAutoTweenSquishy : public ZovAutoTween {
    QLLBY_COMPONENT(ZovAutoTweenSquishy)

public:
    void Describe(platform::Fields& f) override;

    void InitAutoTween(ZovObject* owner) override;
    // The callback is taken by value and moved on, so it is handed over without a second copy and
    // is spent here afterwards.
    void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) override {
        PlayBuilt(tweenID, std::move(onDonePlay));
    }
    void StopAutoTween(const std::string& /*tweenID*/, std::function<void()> onDoneStop) override {
        StopBuilt(std::move(onDoneStop));
    }

    bool m_isHorizontalSquish = false;
    float m_deltaSquishX = 0.1f;
    float m_deltaSquishY = 0.1f;
    float m_squishSpeed = 0.2f;
    int m_totalSquishTime = 6;
    float m_delay = 0;
};
