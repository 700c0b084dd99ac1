#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// Restart: every pass begins again at the first step. Yoyo: passes alternate direction.
enum class Loop : int32_t {
    Restart = 0,
    Yoyo = 1,
};

QLLBY_ENUM_NAMES(Loop, {"Restart", 0}, {"Yoyo", 1});
