/*
 * Draws random floats from a range that is clamped once, by the first draw or an earlier Clamp.
 * The flag is described with the ends, so a range read back as clamped is not clamped again.
 */
#include "framework/values/range_data.h"

#include <cmath>

#include "framework/ext/value/math_extensions.h"
#include "platform/core/mathf.h"
#include "platform/data/fields.h"

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_min = platform::Mathf::Clamp(m_min, 0.0f, 1000.0f);
    // Uses the m_min just clamped, so reversed ends collapse: (5, 2) becomes (5, 5) and GetRand
    // gives 5.
    m_max = platform::Mathf::Clamp(m_max, m_min, 1000.0f);
    m_hasClamped = true;
}

float RangeData::GetRand() {
    Clamp();
    if (platform::Mathf::Approximately(m_min, m_max)) return m_max;
    const double r = MathExtensions::GetRandom().NextDouble();
    const float v = static_cast<float>(m_min + (static_cast<double>(m_max) - m_min) * r);
    // Rounding to float can land on m_max itself; the draw excludes it.
    return v < m_max ? v : std::nextafter(m_max, m_min);
}

void RangeData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_min, m_max, m_hasClamped);
}
