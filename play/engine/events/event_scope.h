#pragma once
#include <cstdint>

#include "platform/data/fields.h"

// How a receiving object stands to the sender of an event.
enum class EventScope : int32_t {
    Internal = 0,  // the sender object itself
    Global = 1,    // any other object
    Sibling = 2,   // the sender's parent, a child of the same parent, or a child of a parentless sender
};

QLLBY_ENUM_NAMES(EventScope, {"Internal", 0}, {"Global", 1}, {"Sibling", 2});
