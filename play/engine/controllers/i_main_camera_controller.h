#pragma once
#include "platform/core/vector2.h"

// What the camera mover drives of the play scene's main camera controller.
class IMainCameraController {
public:
    virtual ~IMainCameraController() = default;
    // The last swipe point.
    virtual void SetDragStart(platform::Vector2 position) = 0;
    virtual void OnSwiping(platform::Vector2 position) = 0;
    virtual void OnEndSwipe(platform::Vector2 position) = 0;
};
