#pragma once
#include "platform/core/bounds.h"
#include "platform/render/camera.h"

class CameraExtensions {
public:
    // Centred on the camera, (2 · size · screen width / height, 2 · size, 0). The screen size
    // comes from the platform, which never reports a zero height (headless sets one).
    static platform::Bounds OrthoBounds(const platform::Camera* camera);
};
