#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {


// One UI element under a screen point.
struct RaycastResult {
    Ref<Node> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Camera* eventCamera = nullptr;  // null for overlays; valid for the frame it was found in
    Vector3 worldPosition;
    Vector2 screenPosition;
    int sortingLayer = 0;  // draw-order position of the canvas's sorting layer
    int sortingOrder = 0;
    int depth = 0;  // draw order inside its canvas
    bool isValid() const { return gameObject.Get() != nullptr; }
};

// Finds the UI graphics under a screen point, topmost first: overlay canvases above camera and
// world canvases; then by the canvas's sorting layer and order; then the nearer canvas; inside a
// canvas the one drawn last. A candidate is an enabled raycast-target graphic on an active node
// of an enabled canvas, inside every Mask, RectMask2D and scroll viewport above it, and under no
// CanvasGroup with blocksRaycasts off.
class UiRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
};

}  // namespace platform
