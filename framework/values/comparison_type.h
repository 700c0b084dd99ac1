#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// How an authored pattern is compared with a run-time id (event receivers, collision rules,
// prop settings). Authored data may give the number or the name.
enum class ComparisonType : int32_t {
    Match = 0,       // equal ignoring letter case
    Contain = 1,     // the value contains the pattern
    StartsWith = 2,  // the value begins with the pattern
    EndsWith = 3,    // the value ends with the pattern
    NotEqual = 4,    // the value differs from the pattern, exactly
};

QLLBY_ENUM_NAMES(ComparisonType, {"Match", 0}, {"Contain", 1}, {"StartsWith", 2}, {"EndsWith", 3}, {"NotEqual", 4});
