/*
 * Rejects a collider at the first enabled test it fails, in the order trigger, layer and depth;
 * both depth limits are inclusive.
 */
#include "platform/physics/contact_filter_2d.h"

#include "platform/physics/collider_2d.h"

namespace platform {

bool ContactFilter2D::Accepts(const Collider2D& c) const {
    if (!useTriggers && c.isTrigger()) return false;
    if (useLayerMask && !layerMask.Contains(c.layer())) return false;
    if (useDepth) {
        const float z = c.depth();
        if (z < minDepth || z > maxDepth) return false;
    }
    return true;
}

}  // namespace platform
