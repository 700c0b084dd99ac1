#pragma once

class IMainCameraController;

// The background that scrolls the main camera (or a kind of it): its node's box collider is the
// scroll area, and its flags say along which axes drags move the camera.
class IMainCameraMover {
public:
    virtual ~IMainCameraMover() = default;
    virtual bool HorizontalMove() const = 0;
    virtual bool VerticalMove() const = 0;
    // The camera controller registers itself when it is built.
    virtual void SetCameraController(IMainCameraController* controller) = 0;
};
