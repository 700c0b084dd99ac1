#pragma once
#include <cmath>

#include "platform/core/vector2.h"

// One drag step in screen pixels.
struct SwipeEventData {
    platform::Vector2 Delta;
    platform::Vector2 Pos;

    // 0 for a mostly horizontal step, 1 otherwise.
    int Axis() const { return std::fabs(Delta.x) > std::fabs(Delta.y) ? 0 : 1; }
    // Horizontal steps give the sign of x; the others the negated sign of y.
    int Direction() const {
        auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
        return Axis() == 0 ? sign(Delta.x) : -sign(Delta.y);
    }
};
