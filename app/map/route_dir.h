#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// Which way a vehicle on the map faces while it drives a leg.
enum class RouteDir : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

QLLBY_ENUM_NAMES(RouteDir, {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3});
