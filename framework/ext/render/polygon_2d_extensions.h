#pragma once
#include "platform/physics/polygon_collider_2d.h"

class Polygon2DExtensions {
public:
    // Refits the outline to the current sprite, keeping trigger flag and offset. Done in place,
    // so every holder of the collider keeps a valid reference (replacing it would leave them
    // pointing at a destroyed collider).
    static void RefreshCollider(platform::PolygonCollider2D* poly);
};
