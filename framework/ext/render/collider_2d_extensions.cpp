/*
 * Derives collider centres, sizes and borders from the transform, offset and bounds. The world
 * borders start from Pos and the local ones from LocalPos; both add or subtract the half size
 * taken from bounds(). The collider pointer is not tested for null.
 */
#include "framework/ext/render/collider_2d_extensions.h"

using platform::BoxCollider2D;
using platform::Collider2D;
using platform::Vector2;
using platform::Vector3;

Vector2 Collider2DExtensions::Pos(const Collider2D* col) {
    Vector2 o = col->offset();
    Vector3 p = col->node()->TransformPoint(Vector3{o.x, o.y, 0});
    return {p.x, p.y};
}
float Collider2DExtensions::X(const BoxCollider2D* box) { return Pos(box).x; }
float Collider2DExtensions::Y(const BoxCollider2D* box) { return Pos(box).y; }

// A local position of (1, 2) with an offset of (0.5, 0) gives (1.5, 2); the node's own rotation
// does not turn the offset here.
Vector2 Collider2DExtensions::LocalPos(const Collider2D* col) {
    Vector3 lp = col->node()->localPosition();
    return {lp.x + col->offset().x, lp.y + col->offset().y};
}

Vector2 Collider2DExtensions::Size(const BoxCollider2D* box) {
    Vector3 s = box->bounds().size();
    return {s.x, s.y};
}
Vector2 Collider2DExtensions::HalfSize(const BoxCollider2D* box) { return Size(box) * 0.5f; }
// A box centred at y 3 with a bounds height of 2 has its top at 4 and its bottom at 2.
float Collider2DExtensions::WorldTopBorder(const BoxCollider2D* box) { return Pos(box).y + HalfSize(box).y; }
float Collider2DExtensions::WorldBottomBorder(const BoxCollider2D* box) { return Pos(box).y - HalfSize(box).y; }
float Collider2DExtensions::WorldRightBorder(const BoxCollider2D* box) { return Pos(box).x + HalfSize(box).x; }
float Collider2DExtensions::WorldLeftBorder(const BoxCollider2D* box) { return Pos(box).x - HalfSize(box).x; }
float Collider2DExtensions::TopBorder(const BoxCollider2D* box) { return LocalPos(box).y + HalfSize(box).y; }
float Collider2DExtensions::BottomBorder(const BoxCollider2D* box) { return LocalPos(box).y - HalfSize(box).y; }
