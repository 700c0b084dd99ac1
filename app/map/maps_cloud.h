#pragma once
#include "platform/core/behaviour.h"

namespace platform {
class RectTransform;
}

// A band of clouds drifting right across the map: the picture and a clone one width to its
// left, each wrapped back by two widths when it reaches the right edge, so the band never breaks.
class MapsCloud : public platform::Behaviour {
    QLLBY_COMPONENT(MapsCloud)

public:
    static constexpr float kBaseSpeed = 10.0f;

    void Describe(platform::Fields& f) override;

    void InitCloud();
    void UpdateCloud(float dt);

    platform::RectTransform* Picture() const { return m_content.Get(); }
    platform::RectTransform* Clone() const { return m_clone.Get(); }
    float FarLeftX() const { return m_farLeftX; }
    float FarRightX() const { return m_farRightX; }

    platform::Ref<platform::RectTransform> m_content;
    float m_multiplier = 1;

private:
    void Drift(platform::RectTransform* rect, float step) const;

    platform::Ref<platform::RectTransform> m_clone;
    float m_farLeftX = 0;
    float m_farRightX = 0;
};
