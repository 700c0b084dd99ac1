#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"

// A flip-up target of the shooting gallery: shown stands upright, down is edge-on.
class ZovGunGameTarget : public ZovComponentActive {
    QLLBY_COMPONENT(ZovGunGameTarget)

public:
    static constexpr float kRadius = 0.5f;
    static constexpr float kFlipTime = 0.2f;
    static constexpr float kDownAngle = 90.0f;

    void Describe(platform::Fields& f) override;

    float GetRadius() const { return kRadius; }
    // Show (true) or put down (false), at once or with a flip.
    void SetAsTarget(bool value, bool instant);
    // Bullets knock a target down with its own flip.
    void KnockDown();
    // Forced down with a flip, whatever it was doing.
    void ForceDown();

    bool m_isHit = true;
    bool m_inTransition = false;
    bool m_inHitAnimation = false;
    platform::Ref<platform::Node> m_hitArea;

private:
    platform::Routine Flip(bool show);
    platform::Routine HitFlip();

    platform::RoutineHandle m_flip;
    platform::RoutineHandle m_hitFlip;
};
