#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// Why a touch between a dragged object and a place ends.
enum class DragColliderExitType : int32_t {
    StickedExit = 0,
    DragExit = 1,
    SubmitExit = 2,
    TrahsedExit = 3,
    ForceExit = 4,
};
QLLBY_ENUM_NAMES(DragColliderExitType, {"StickedExit", 0}, {"DragExit", 1}, {"SubmitExit", 2}, {"TrahsedExit", 3},
                 {"ForceExit", 4});
