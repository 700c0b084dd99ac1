#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/core/vector2.h"

class ZovObject;

// The lift of a dragged object: it grows a little and, when small, slides up until a point just
// below its bottom edge sits at the finger, so the finger does not hide it.
class DraggableScaleLogic {
public:
    static constexpr float m_dragScaleUpInterval = 0.2f;
    static constexpr float m_dragScaleDownInterval = 0.05f;
    static constexpr float m_scaleUp = 0.15f;
    static constexpr float m_smallObjectMovementMultiplier = 20.0f;
    static constexpr float m_smallObjectMovementOffsetFromBottom = 0.5f;

    DraggableScaleLogic(ZovObject* owner, bool isBigObject);

    void StartDrag(platform::Vector2 dragPos);
    void EndDrag();
    void ScaleTween(bool isDrag);
    platform::Vector2 GetPos(platform::Vector2 dragPos, platform::Vector2 dragDif, float dt);

    bool IsDrag() const { return m_isDrag; }
    platform::Vector2 DragPosToBottomCenterDiff() const { return m_dragPosToBottomCenterDiff; }

private:
    bool m_isBigObject;
    platform::Ref<ZovObject> m_owner;
    bool m_isDrag = false;
    platform::Vector2 m_bottomCenterOffsetMovement{0, 0};
    platform::Vector2 m_bottomCenterOffsetInc{0, 0};
    platform::Vector2 m_dragPosToBottomCenterDiff{0, 0};
};
