/*
 * Holds the settings of the ring tween and routes play and stop requests to the base's helpers for
 * the built tween.
 */
#pragma once
#include <functional>
#include <string>

#include "props/general/zov_auto_tween.h"

// A ringing phone's hop and rocking swing.
class ZovAutoTweenPhoneRing : public ZovAutoTween {
    QLLBY_COMPONENT(ZovAutoTweenPhoneRing)

public:
    void Describe(platform::Fields& f) override;

    void InitAutoTween(ZovObject* owner) override;
    // Declaring this hides the base's callback-only overload, so call that one through a
    // ZovAutoTween pointer or reference.
    void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) override {
        PlayBuilt(tweenID, std::move(onDonePlay));
    }
    void StopAutoTween(const std::string& /*tweenID*/, std::function<void()> onDoneStop) override {
        StopBuilt(std::move(onDoneStop));
    }

    float m_jump = 1;
    float m_jumpSpeed = 0.2f;
    float m_rotation = 45;
    float m_rotationSpeed = 0.15f;
    int m_totalRotation = 6;
    float m_delay = 0;
};
