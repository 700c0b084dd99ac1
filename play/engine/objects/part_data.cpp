/*
 * Measures how far a play object's sprites reach, and afterwards tells where those edges lie in
 * the world. Both constructors end in one measuring pass that puts the owner upright at unit scale
 * for a moment, picks the outermost sprite on each side, derives size and middle offset, and
 * restores the transform. The border getters ask the remembered sprites anew on each call, so they
 * follow a moving object, while the size is kept from that one pass.
 */
#include "play/engine/objects/part_data.h"

#include "framework/ext/render/sprite_renderer_extensions.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_utils.h"

using platform::Node;
using platform::Quaternion;
using platform::SpriteRenderer;
using platform::Vector2;
using platform::Vector3;
using SRE = SpriteRendererExtensions;

PartData::PartData(ZovObjectTransform& ownerTrans, const std::vector<SpriteRenderer*>& sprites) {
    Node* root = ownerTrans.Trans();
    InitZovObjectPart(ownerTrans, root ? root->FindChild("Parts") : nullptr, sprites);
}

PartData::PartData(ZovObjectTransform& ownerTrans, Node* partTrans, const std::vector<SpriteRenderer*>& sprites) {
    InitZovObjectPart(ownerTrans, partTrans, sprites);
}

void PartData::InitZovObjectPart(ZovObjectTransform& ownerTrans, Node* partTrans,
                                 const std::vector<SpriteRenderer*>& sprites) {
    Node* owner = ownerTrans.Trans();
    if (!owner) return;
    // Measure upright at unit scale; the exact rotations are put back afterwards.
    const Vector3 scale = owner->localScale();
    const Quaternion rotation = owner->localRotation();
    const Quaternion partRotation = partTrans ? partTrans->localRotation() : Quaternion::identity();
    owner->SetLocalScale(Vector3{1, 1, 1});
    // World rotation is zeroed here, not the local one, so a rotated parent does not tilt the
    // measurement; the saved value is local and goes back through the local setter.
    owner->SetRotation(Quaternion::identity());
    if (partTrans) partTrans->SetLocalRotation(Quaternion::identity());

    float right = -9999, top = -9999, left = 9999, bottom = 9999;
    for (SpriteRenderer* s : sprites) {
        if (!s || ZovUtils::IsSpecialTag(s->node())) continue;
        // The four borders of one sprite, from one look at its bounds (the same sums as the
        // single-border helpers).
        const Vector3 center = s->bounds().center;
        const Vector2 half = SRE::UnscaledHalfSize(s);
        // Strict comparisons keep the earliest sprite when several share the same border.
        if (float v = center.y + half.y; v > top) {
            top = v;
            m_spriteTop = s;
        }
        if (float v = center.x + half.x; v > right) {
            right = v;
            m_spriteRight = s;
        }
        if (float v = center.y - half.y; v < bottom) {
            bottom = v;
            m_spriteBottom = s;
        }
        if (float v = center.x - half.x; v < left) {
            left = v;
            m_spriteLeft = s;
        }
    }
    // Without a usable sprite, size and gap stay 0. Example: left -1, right 3, bottom 0, top 2
    // give size (4, 2), half (2, 1) and middle (1, 1); an owner at (0, 0) then has the gap (-1,
    // -1).
    if (m_spriteLeft && m_spriteRight && m_spriteTop && m_spriteBottom) {
        // The borders found are the chosen sprites' borders: nothing has moved since.
        m_size = Vector2{right - left, top - bottom};
        m_halfSize = m_size * 0.5f;
        const Vector3 p = owner->position();
        const Vector2 mid{left + m_halfSize.x, bottom + m_halfSize.y};
        m_partMidToObjectGap = Vector2{p.x - mid.x, p.y - mid.y};
    }

    owner->SetLocalRotation(rotation);
    owner->SetLocalScale(scale);
    if (partTrans) partTrans->SetLocalRotation(partRotation);
}

float PartData::WorldLeftBorder() const {
    SpriteRenderer* s = m_spriteLeft.Get();
    return s ? SRE::UnscaledWorldLeftBorder(s) : 0.0f;
}
float PartData::WorldRightBorder() const {
    SpriteRenderer* s = m_spriteRight.Get();
    return s ? SRE::UnscaledWorldRightBorder(s) : 0.0f;
}
float PartData::WorldTopBorder() const {
    SpriteRenderer* s = m_spriteTop.Get();
    return s ? SRE::UnscaledWorldTopBorder(s) : 0.0f;
}
float PartData::WorldBottomBorder() const {
    SpriteRenderer* s = m_spriteBottom.Get();
    return s ? SRE::UnscaledWorldBottomBorder(s) : 0.0f;
}
// Live left and bottom borders plus the stored half size: borders 5 and 0 with half size (2, 1)
// give (7, 1).
Vector2 PartData::WorldMidPos() const {
    return Vector2{WorldLeftBorder() + m_halfSize.x, WorldBottomBorder() + m_halfSize.y};
}
