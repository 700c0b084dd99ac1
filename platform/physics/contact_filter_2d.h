#pragma once
#include <limits>

#include "platform/physics/layer_mask.h"

namespace platform {

class Collider2D;

// What a query or cast lets through. The default passes everything, triggers included: the
// queries of the game expect trigger colliders to be hit unless a filter says otherwise.
struct ContactFilter2D {
    bool useTriggers = true;
    bool useLayerMask = false;
    LayerMask layerMask = -1;
    // Depth is the world z of the collider's node.
    bool useDepth = false;
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    static ContactFilter2D NoFilter() { return ContactFilter2D{}; }
    // A filter on the given layers, everything else at its default.
    static ContactFilter2D Layers(int mask) {
        ContactFilter2D f;
        f.SetLayerMask(mask);
        return f;
    }

    void SetLayerMask(int mask) {
        layerMask = mask;
        useLayerMask = true;
    }
    void ClearLayerMask() { useLayerMask = false; }
    void SetDepth(float lo, float hi) {
        minDepth = lo;
        maxDepth = hi;
        useDepth = true;
    }
    void ClearDepth() { useDepth = false; }

    // Whether `collider` (assumed live and enabled) passes this filter.
    bool Accepts(const Collider2D& collider) const;
};

}  // namespace platform
