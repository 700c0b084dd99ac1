#pragma once
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider_2d.h"

// Colliders measured in world units: centre, size and borders.
class Collider2DExtensions {
public:
    using Vector2 = platform::Vector2;
    // The collider centre: its offset carried into world space by its transform.
    static Vector2 Pos(const platform::Collider2D* col);
    static float X(const platform::BoxCollider2D* box);
    static float Y(const platform::BoxCollider2D* box);
    // The transform's local x and y plus the (unscaled) offset.
    static Vector2 LocalPos(const platform::Collider2D* col);
    static Vector2 Size(const platform::BoxCollider2D* box);
    static Vector2 HalfSize(const platform::BoxCollider2D* box);
    static float WorldTopBorder(const platform::BoxCollider2D* box);
    static float WorldBottomBorder(const platform::BoxCollider2D* box);
    static float WorldRightBorder(const platform::BoxCollider2D* box);
    static float WorldLeftBorder(const platform::BoxCollider2D* box);
    static float TopBorder(const platform::BoxCollider2D* box);
    static float BottomBorder(const platform::BoxCollider2D* box);
};
