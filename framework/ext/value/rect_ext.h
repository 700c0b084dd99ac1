#pragma once
#include "platform/core/rect.h"

class RectExt {
public:
    // Overlap with positive area; rectangles that only touch do not intersect.
    static bool Intersects(const platform::Rect& r1, const platform::Rect& r2) {
        return r1.xMin() < r2.xMax() && r1.xMax() > r2.xMin() && r1.yMax() > r2.yMin() && r1.yMin() < r2.yMax();
    }
};
