/*
 * Phases of a tweened switch: Will comes before the tweens, Did after them.
 */
#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

enum class ViewState : int32_t { WillAppear = 0, DidAppear = 1, WillDisappear = 2, DidDisappear = 3 };

QLLBY_ENUM_NAMES(ViewState, {"WillAppear", 0}, {"DidAppear", 1}, {"WillDisappear", 2}, {"DidDisappear", 3});
