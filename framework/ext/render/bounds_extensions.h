#pragma once
#include "platform/core/bounds.h"
#include "platform/render/camera.h"

class BoundsExtensions {
public:
    // The box against the camera's six frustum planes.
    static bool IsVisibleFrom(const platform::Bounds& bounds, const platform::Camera* camera);
};
