/*
 * Prints a box as its centre and half-size, not full size.
 */
#include "platform/core/bounds.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace platform
