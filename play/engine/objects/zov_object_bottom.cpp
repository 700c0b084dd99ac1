/*
 * Works out an object's bottom point by turning the object and its "Parts" node upright, reading
 * the bottom box, and putting both rotations back. It runs once on construction, and ReInit can be
 * called again when the box or scale has changed.
 */
#include "play/engine/objects/zov_object_bottom.h"

#include <cmath>

#include "play/engine/objects/zov_object.h"

using platform::Node;
using platform::Quaternion;
using platform::Vector2;

ZovObjectBottom::ZovObjectBottom(platform::BoxCollider2D* box, ZovObject* owner) : m_box2D(box), m_owner(owner) {
    ReInit();
}

void ZovObjectBottom::ReInit() {
    platform::BoxCollider2D* box = m_box2D.Get();
    ZovObject* owner = m_owner.Get();
    if (!box || !owner) return;
    Node* root = owner->node();
    Node* parts = root->FindChild("Parts");
    const Quaternion rotation = root->localRotation();
    const Quaternion partRotation = parts ? parts->localRotation() : Quaternion::identity();
    root->SetRotation(Quaternion::identity());
    if (parts) parts->SetLocalRotation(Quaternion::identity());

    const Node* boxNode = box->node();
    const Vector2 local = Vector2{boxNode->localPosition().x, boxNode->localPosition().y} + box->offset();
    const float halfHeight = box->bounds().extents.y;
    const float scaleY = root->lossyScale().y;
    if (std::fabs(scaleY) > 1e-4f) {
        // The bounds are in world units, so the half height is divided by the world scale: local y
        // 0.2, half height 0.5 and scale 2 give 0.2 - 0.25 = -0.05.
        const Vector2 pos{local.x, local.y - halfHeight / scaleY};
        if (std::isfinite(pos.x) && std::isfinite(pos.y)) NormalizedBottomPos = pos;
    }

    root->SetLocalRotation(rotation);
    if (parts) parts->SetLocalRotation(partRotation);
}
