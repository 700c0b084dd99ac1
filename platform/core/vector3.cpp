/*
 * Prints Vector3 and Vector4 as bracketed, comma-separated components, with the stream's current
 * number formatting.
 */
#include "platform/core/vector3.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace platform
