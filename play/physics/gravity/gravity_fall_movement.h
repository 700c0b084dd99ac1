#pragma once
#include <string>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"

class ZovGravityable;
class ZovObject;

// One object's fall, frame by frame: an accelerating drop with up to two small bounces on hard
// ground, a dive and bob on water, or an accelerating rise for an object let go below the scene.
// Positions are in the coordinates of the root's parent. Speed changes are per frame; only the
// step (speed times frame time) depends on the frame time.
class GravityFallMovement {
public:
    static constexpr float m_grav = 0.65f;
    static constexpr float m_initSpeedY = 0.1f;
    static constexpr float m_initForcingUpSpeedY = 0.1f;
    static constexpr float m_isForcingUpInc = 0.9f;
    static constexpr float m_minimumSpeedToBounce = 0.2f;
    static constexpr float m_bounceUpSpeedMultiplier = 18.0f;
    static constexpr int m_maxBounce = 2;
    static constexpr float m_maxBounce1 = -0.17f;
    static constexpr float m_maxBounce2 = -0.06f;
    static constexpr float m_diveTargetYOffset = 0.1f;
    static constexpr float m_diveUpYOffset = 0.0f;
    static constexpr float m_divePullUpSpeedRatio = 0.4f;
    static constexpr float m_diveUpMaxSpeed = 0.1f;
    static constexpr float m_divePullDownSpeedRatio = 0.5f;
    static constexpr float m_diveDownMaxSpeed = 0.02f;

    explicit GravityFallMovement(ZovGravityable* controller);

    void OnMove(float dt);
    // targetPos is the world point the object's bottom comes to rest on.
    void StartFall(platform::Vector2 targetPos, platform::Vector2 outOfBGOffset, const std::string& surfaceType);
    void StopFall();
    void SetJumpFinalPos(platform::Vector2 targetLandedPos, bool isWaterSurface);
    void FirstTouchCheck();
    void OnLoad(platform::Vector2 pos);

    bool Moving = false;
    platform::Vector2 FinalPos{0, 0};

    bool IsFalling() const { return m_isFalling; }
    bool IsForcingUp() const { return m_isForcingUp; }
    bool IsBouncing() const { return m_isBouncing; }
    bool IsDiving() const { return m_dive; }
    int BounceCounter() const { return m_bounceCounter; }
    float SpeedY() const { return m_speedY; }

private:
    platform::Node* Root() const;
    platform::Vector2 ToParent(platform::Vector2 world) const;
    // Root height above its bottom point of the parts: from the part data, else the bottom box.
    float RestLift() const;
    bool IsWater() const;
    void Fall(float dt);
    void Bounce(float dt);
    void Dive(float dt);
    void ForceUp(float dt);

    bool m_isFirstTouchSurface = false;
    bool m_isFalling = false;
    bool m_isForcingUp = false;
    bool m_isBouncing = false;
    bool m_dive = false;
    bool m_diveUp = false;
    // A dive that came to rest while the scale-back or upright tween still ran asks again each frame.
    bool m_diveFinishing = false;
    float m_speedY = 0;
    int m_bounceCounter = 0;
    std::string m_surfaceType;
    platform::Vector2 m_bottomTargetLanded{0, 0};
    platform::Vector2 m_objectTargetPos{0, 0};
    platform::Vector2 m_diveUpTargetPos{0, 0};
    platform::Vector2 m_diveFinalTargetPos{0, 0};
    float m_divePullUpSpeed = 0;
    float m_divePullDownSpeed = 0;
    platform::Ref<ZovObject> m_owner;
    platform::Ref<platform::Node> m_ownerTrans;
    platform::Ref<ZovGravityable> m_controller;
};
