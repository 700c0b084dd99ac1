/*
 * Draws an integer below the upper end: (1, 4) gives 1, 2 or 3.
 */
#include "framework/values/range_data_int.h"

#include "platform/core/random.h"

int RangeDataInt::GetRand() const { return platform::Random::Range(m_min, m_max); }
