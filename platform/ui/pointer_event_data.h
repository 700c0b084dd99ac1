#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/ui/ui_raycaster.h"

namespace platform {

class Camera;

// One pointer's state as the UI sees it, passed to every pointer handler. Positions are screen
// pixels (origin bottom left). A handler may change pointerDrag to hand the drag over: the new
// receiver gets every later drag and the end drag, the old one neither, and the press no longer
// ends in a click. Setting it to null stops the drag for everyone.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<Node> pointerEnter;     // the node under the pointer that took enter
    Ref<Node> pointerPress;     // the node that took the press (down or click handler)
    Ref<Node> rawPointerPress;  // the node under the pointer at the press
    Ref<Node> lastPress;
    Ref<Node> pointerDrag;      // the node receiving the drag
    std::vector<Ref<Node>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The camera to turn `position` into a rectangle's local point with (null for overlays).
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace platform
