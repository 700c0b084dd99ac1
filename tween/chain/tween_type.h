#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// To: the step's value is where the segment ends. By: the segment ends at its start plus it.
enum class TweenType : int32_t {
    To = 0,
    By = 1,
};

QLLBY_ENUM_NAMES(TweenType, {"To", 0}, {"By", 1});
