/*
 * Trigger flag and offset are read before the refit and written back after it; null is ignored.
 */
#include "framework/ext/render/polygon_2d_extensions.h"

void Polygon2DExtensions::RefreshCollider(platform::PolygonCollider2D* poly) {
    if (!poly) return;
    const bool trigger = poly->isTrigger();
    const platform::Vector2 offset = poly->offset();
    poly->FitToSprite();
    poly->SetIsTrigger(trigger);
    poly->SetOffset(offset);
}
