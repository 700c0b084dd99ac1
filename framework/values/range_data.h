#pragma once

namespace platform {
class Fields;
}  // namespace platform

// A float range from which durations and delays are drawn.
struct RangeData {
    float m_min = 0;
    float m_max = 0;
    bool m_hasClamped = false;  // set by the first Clamp

    RangeData() = default;
    explicit RangeData(float def) : m_min(def), m_max(def) {}
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    // First call only: m_min into [0, 1000], then m_max into [m_min, 1000].
    void Clamp();
    // Clamp, then m_max when the ends are approximately equal, else a uniform value in
    // [m_min, m_max) from a fresh MathExtensions generator.
    float GetRand();

    void Describe(platform::Fields& f);
};
