#pragma once
#include "platform/data/enum_names.h"

// The side a container tilts to while it pours or is drunk from.
enum class PourDirection { PourLeft = 0, PourRight = 1 };

QLLBY_ENUM_NAMES(PourDirection, {"PourLeft", 0}, {"PourRight", 1});

// Degrees of the tilt: to the left is a positive turn.
inline float PourTilt(PourDirection direction) { return direction == PourDirection::PourLeft ? 40.0f : -40.0f; }
