/*
 * Grows an object while it is dragged and works out where it should stand for a given finger
 * position. StartDrag measures the lift, GetPos then advances it once per frame, and EndDrag
 * shrinks the object and clears it. Drag positions passed in must be in the space of the object's
 * parent.
 */
#include "play/engine/drag/draggable_scale_logic.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_tween.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;
using platform::Vector3;

DraggableScaleLogic::DraggableScaleLogic(ZovObject* owner, bool isBigObject) : m_isBigObject(isBigObject), m_owner(owner) {
    if (!owner) return;
    // Both targets come from the default scale, not the current one, so repeated drags cannot add
    // up: 1 grows to 1.15 and returns to 1.
    const Vector2 base = owner->RootTransform().DefaultScale;
    owner->Tweener().AddTween(std::make_shared<CTweenScale>("tw_drag_scale_up", owner->node(),
                                                            base + Vector2{m_scaleUp, m_scaleUp}, m_dragScaleUpInterval,
                                                            0.0f, Easing::Linear, TargetType::Transform));
    owner->Tweener().AddTween(std::make_shared<CTweenScale>("tw_drag_scale_down", owner->node(), base,
                                                            m_dragScaleDownInterval, 0.0f, Easing::Linear,
                                                            TargetType::Transform));
}

void DraggableScaleLogic::ScaleTween(bool isDrag) {
    m_isDrag = isDrag;
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    // Because rotation tweens are stopped here too, a caller that also tilts the object has to
    // start the tilt after this call.
    owner->Tweener().StopRotateTweens();
    // Both ways: a release before the grow has finished would otherwise end grown.
    owner->Tweener().StopScaleTweens();
    owner->Tweener().PlayTween(isDrag ? "tw_drag_scale_up" : "tw_drag_scale_down", {});
}

void DraggableScaleLogic::StartDrag(Vector2 dragPos) {
    ScaleTween(true);
    if (m_isBigObject) return;
    ZovObject* owner = m_owner.Get();
    ZovObjectBottom* bottom = owner ? owner->Bottom() : nullptr;
    platform::BoxCollider2D* box = bottom ? bottom->Box() : nullptr;
    // Without a bottom box there is no edge to lift above the finger.
    if (!box) return;
    const platform::Bounds b = box->bounds();
    // The box bounds are in world space, so the point 0.5 below the bottom edge is converted to
    // the parent's space before it is compared with dragPos.
    Vector3 p{b.center.x, b.min().y - m_smallObjectMovementOffsetFromBottom, 0};
    if (platform::Node* parent = owner->node()->parent()) p = parent->InverseTransformPoint(p);
    m_dragPosToBottomCenterDiff = Vector2{p.x, p.y} - dragPos;
    // The slide begins with a fifth of the way already covered; the same fifth sets its speed in
    // GetPos.
    m_bottomCenterOffsetMovement = m_dragPosToBottomCenterDiff * 0.2f;
    m_bottomCenterOffsetInc = m_bottomCenterOffsetMovement;
}

void DraggableScaleLogic::EndDrag() {
    ScaleTween(false);
    // Zeroed so that a later drag that finds no bottom box does not reuse this lift.
    m_bottomCenterOffsetMovement = m_bottomCenterOffsetInc = m_dragPosToBottomCenterDiff = {0, 0};
}

// Call once per frame, as each call for a small object moves the slide on by dt.
Vector2 DraggableScaleLogic::GetPos(Vector2 dragPos, Vector2 dragDif, float dt) {
    ZovObject* owner = m_owner.Get();
    if (m_isBigObject) {
        const PartData* data = owner ? owner->Parts().Data.get() : nullptr;
        const float height = data ? data->m_size.y : 0.0f;
        const float scaleY = owner ? owner->RootTransform().LocalScale().y : 1.0f;
        // Raises the object by half of its growth, which keeps the bottom edge of a centred object
        // level: height 4 at scale 1.15 gives (4.6 - 4) * 0.5 = 0.3.
        return {dragPos.x - dragDif.x, dragPos.y - dragDif.y + (height * scaleY - height) * 0.5f};
    }
    // Each second adds 20 * 0.2 = 4 times the full way, so the remaining 0.8 takes 0.2 seconds.
    // For a way of -2 the slide starts at -0.4 and gains -0.4 per 0.05 second frame.
    m_bottomCenterOffsetMovement += m_bottomCenterOffsetInc * (m_smallObjectMovementMultiplier * dt);
    // The sum itself keeps growing; only the amount used is capped. A negative way needs max
    // instead of min, or the cap would let it overshoot.
    auto capped = [](float moved, float full) { return full >= 0 ? std::min(moved, full) : std::max(moved, full); };
    const Vector2 used{capped(m_bottomCenterOffsetMovement.x, m_dragPosToBottomCenterDiff.x),
                       capped(m_bottomCenterOffsetMovement.y, m_dragPosToBottomCenterDiff.y)};
    return dragPos - dragDif - used;
}
