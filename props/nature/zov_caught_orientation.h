#pragma once
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"

// How a catch hangs on the line: its angle and its place on the hook, mirrored with the catch.
class ZovCaughtOrientation : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCaughtOrientation)

public:
    void Describe(platform::Fields& f) override;

    float GetOrientation() const;
    platform::Vector2 GetRange() const;

    platform::Vector2 m_range{0, 0};
    float m_caughtAngle = 0;
    bool m_flipAffectAngle = true;
    bool m_canFlip = true;
};
