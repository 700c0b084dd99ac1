#pragma once
#include <memory>

#include "platform/core/behaviour.h"
#include "play/engine/motion/sensitivity_data.h"

// The limits of a swing, in degrees.
struct Range {
    float min = 0;
    float max = 0;
    // min + clamp(t, 0, 1) × (max − min).
    float GetLerp(float t) const;
    // Uniform in [min, max].
    float GetRandom() const;
    void Describe(platform::Fields& f);
};

// The sensitivity a swing uses: push per unit moved, and how fast it recovers.
struct Sensitivity {
    float value = 10;
    float angle = 180;
    float recover = 1.2f;
};

// The sway of one part: movements push it off its rest rotation, and it swings back within its
// angle range. It can also blend its rest toward an override rotation (poses).
class ZovMotion : public platform::Behaviour {
    QLLBY_COMPONENT(ZovMotion)

public:
    static constexpr float m_sensitivity = 10;
    static constexpr float m_sensitivity_angle = 180;
    static constexpr float m_recoverValue = 1.2f;

    void Describe(platform::Fields& f) override;

    // An authored range that leaves out 0 is widened to hold it (logged), so the part can rest.
    virtual void Init();
    virtual void UpdateMotion(float dt);
    // delta in local units.
    virtual void Moved(platform::Vector2 delta);
    virtual void SetOverride();
    virtual void SetOverride(float newRotation);
    virtual void DisableOverride();
    virtual bool InOriginalPosition() const;
    void Reset();
    void SetEnable(bool isEnable, bool forceToDefault);

    Range AngleRange() const { return Range{m_minAngleRange, m_maxAngleRange}; }
    void SetAngleRange(Range r) {
        m_minAngleRange = r.min;
        m_maxAngleRange = r.max;
    }
    float OverrideChangeDuration = 0.5f;

    bool IsEnabled() const { return m_enabled; }
    float CurrentAngle() const { return m_angleRange; }
    float DefaultRotation() const { return m_defaultRotation; }
    const Sensitivity& ActualSensitivity() const { return m_actualSensitivity; }
    float OverrideAmount() const { return m_overrideCtr; }

    bool m_enabled = true;
    float m_originAngle = 0;
    float m_maxAngleRange = 45;
    float m_minAngleRange = -45;
    std::shared_ptr<SensitivityData> m_overrideSensitivity;

private:
    float m_defaultRotation = 0;
    float m_angleRange = 0;
    float m_angleAdded = 0;
    bool m_isOverride = false;
    float m_overrideRotation = 0;
    Sensitivity m_actualSensitivity;
    float m_overrideCtr = 0;
};
