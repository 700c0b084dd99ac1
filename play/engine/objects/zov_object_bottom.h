#pragma once
#include "platform/core/vector2.h"
#include "platform/physics/box_collider_2d.h"

class ZovObject;

// The object's bottom point, from the lower edge of its bottom box, in the object's local units.
class ZovObjectBottom {
public:
    ZovObjectBottom(platform::BoxCollider2D* box, ZovObject* owner);

    // At a world scale y near 0 (a show tween's first frame) the point cannot be normalised;
    // the previous one is kept.
    void ReInit();

    platform::BoxCollider2D* Box() const { return m_box2D.Get(); }

    platform::Vector2 NormalizedBottomPos{0, 0};

private:
    platform::Ref<platform::BoxCollider2D> m_box2D;
    platform::Ref<ZovObject> m_owner;
};
