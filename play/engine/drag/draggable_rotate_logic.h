/*
 * Holds the tweens, targets and angles of the drag tilt, with RotateTween as the one switch behind
 * both StartDrag and EndDrag.
 */
#pragma once
#include <memory>

#include "platform/core/node.h"
#include "platform/core/object.h"

class ITween;
class ZovObject;

// The tilt of a dragged object: its "Parts" node leans to the drag angle and back.
class DraggableRotateLogic {
public:
    static constexpr float m_dragRotateInterval = 0.2f;

    DraggableRotateLogic(ZovObject* owner, float dragRotation);

    void RotateTween(bool isDrag);
    void StartDrag() { RotateTween(true); }
    void EndDrag() { RotateTween(false); }

    float DefaultRotationObj() const { return m_defaultRotationObj; }

private:
    // This and m_endDragTweenRotation stay null when the owner has no "Parts" node.
    std::shared_ptr<ITween> m_dragTweenRotation;
    std::shared_ptr<ITween> m_dragTweenRotationObj;
    std::shared_ptr<ITween> m_endDragTweenRotation;
    platform::Ref<ZovObject> m_owner;
    platform::Ref<platform::Node> m_part;
    // Stays 0, so a release returns the part to upright.
    float m_defaultRotation = 0;
    float m_defaultRotationObj = 0;
    float m_dragRotation = 0;
};
