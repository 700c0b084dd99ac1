/*
 * Builds an object's drag rotation tweens once, registers them with its tweener, and afterwards
 * starts and stops them by name. The root is turned to the rotation it had at construction, while
 * the tilt itself is applied to the "Parts" node.
 */
#include "play/engine/drag/draggable_rotate_logic.h"

#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_tween.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

DraggableRotateLogic::DraggableRotateLogic(ZovObject* owner, float dragRotation)
    : m_owner(owner), m_dragRotation(dragRotation) {
    if (!owner) return;
    // Read once: rotation given to the root later does not change this target, and each drag start
    // turns the root back to it.
    m_defaultRotationObj = owner->RootTransform().LocalRotation();
    auto make = [](const char* id, platform::Node* target, float to) {
        return std::make_shared<CTweenRotation>(id, TargetType::Transform, target,
                                                RotationData(to, m_dragRotateInterval, Easing::Linear, 0.0f));
    };
    m_dragTweenRotationObj = make("tw_drag_rotation_object", owner->node(), m_defaultRotationObj);
    owner->Tweener().AddTween(m_dragTweenRotationObj);
    m_part = owner->Parts().Trans();
    // Without a "Parts" node there is nothing to tilt.
    if (platform::Node* part = m_part.Get()) {
        m_dragTweenRotation = make("tw_drag_rotation", part, m_dragRotation);
        m_endDragTweenRotation = make("tw_end_drag_rotation", part, m_defaultRotation);
        owner->Tweener().AddTween(m_dragTweenRotation);
        owner->Tweener().AddTween(m_endDragTweenRotation);
    }
}

// Both part tweens are stopped first because they drive the same node; a quick release would
// otherwise leave the lean and the return running against each other. The root tween is restarted
// only on a drag start. A null tween means there was no "Parts" node, so its name is not played.
void DraggableRotateLogic::RotateTween(bool isDrag) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    ZovTween& tweens = owner->Tweener();
    tweens.StopTween("tw_drag_rotation");
    tweens.StopTween("tw_end_drag_rotation");
    if (isDrag) {
        tweens.StopTween("tw_drag_rotation_object");
        tweens.PlayTween("tw_drag_rotation_object", {});
        if (m_dragTweenRotation) tweens.PlayTween("tw_drag_rotation", {});
    } else if (m_endDragTweenRotation) {
        tweens.PlayTween("tw_end_drag_rotation", {});
    }
}
