/*
 * Prints a rect as text, such as (x:1, y:2, width:3, height:4).
 */
#include "platform/core/rect.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace platform
