/*
 * Prints a Vector2 as (x, y), with the stream's current number formatting.
 */
#include "platform/core/vector2.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }

}  // namespace platform
